// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyLineReader: the lines of a vocabulary file, mapped or read a chunk at a time.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringView>

#include <vector>

class QFileDevice;

// Splits UTF-16LE text at CR LF, at a lone CR and at a lone LF. A file is mapped and its lines
// are views into the mapping, released a window at a time behind the reader so that a large
// file adds little to the resident set; any other device (or a file that cannot be mapped) is
// read a chunk at a time, holding no more than one chunk and the line in progress. A leading
// byte-order mark FF FE is skipped, a line break at the very end adds no empty line, and a
// lone last byte is dropped.
class VocabularyLineReader {
public:
    static constexpr qsizetype DefaultChunkBytes = 256 * 1024;

    // Mapping: on unless the device is no file; chunkBytes then sets the window released.
    enum class Access { MapFiles, ReadOnly };

    explicit VocabularyLineReader(QIODevice& device, qsizetype chunkBytes = DefaultChunkBytes,
                                  Access access = Access::MapFiles);
    ~VocabularyLineReader();
    VocabularyLineReader(const VocabularyLineReader&) = delete;
    VocabularyLineReader& operator=(const VocabularyLineReader&) = delete;

    // The next line without its line break; the view stays valid until the next call. False
    // at the end of the text, or when reading fails (then Failed() is true).
    bool Next(QStringView& line);

    bool Failed() const { return failed_; }
    QString ErrorString() const { return error_; }
    // True while the lines come straight from a mapping of the file.
    bool IsMapped() const { return mapped_ != nullptr; }

    // The first CR or LF in [from, to), or `to`: eight units at a time where the processor
    // allows, since a vocabulary line is hundreds of units long.
    static const char16_t* FindLineBreak(const char16_t* from, const char16_t* to);

private:
    bool Map(QFileDevice& file);
    void ReleaseBehind();
    bool Fill();
    qint64 ReadFully(char* to, qint64 size);
    void SkipByteOrderMark();

    QIODevice& device_;
    qsizetype chunkUnits_;
    std::vector<char16_t> buffer_;
    const char16_t* data_ = nullptr; // buffer_ or the mapping
    uchar* mapped_ = nullptr;
    qint64 mappedBytes_ = 0;
    qsizetype released_ = 0; // units of the mapping already given back
    qsizetype begin_ = 0;    // first unit not yet handed out
    qsizetype scanned_ = 0;  // units before this hold no line break of the line in progress
    qsizetype end_ = 0;      // units read so far
    bool started_ = false;
    bool atEnd_ = false;
    bool skipLf_ = false; // the last line ended in CR, so a LF that follows belongs to it
    bool failed_ = false;
    QString error_;
};
