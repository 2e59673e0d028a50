// VocabularyLineReader: the lines of a vocabulary file, read a chunk at a time.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringView>

#include <vector>

// Splits UTF-16LE text at CR LF, at a lone CR and at a lone LF without holding more than one
// chunk and the line in progress, so that a load needs no copy of the whole file. A leading
// byte-order mark FF FE is skipped, a line break at the very end adds no empty line, and a
// lone last byte is dropped.
class VocabularyLineReader {
public:
    static constexpr qsizetype DefaultChunkBytes = 256 * 1024;

    explicit VocabularyLineReader(QIODevice& device, qsizetype chunkBytes = DefaultChunkBytes);

    // The next line without its line break; the view stays valid until the next call. False
    // at the end of the text, or when reading fails (then Failed() is true).
    bool Next(QStringView& line);

    bool Failed() const { return failed_; }
    QString ErrorString() const { return error_; }

private:
    bool Fill();
    qint64 ReadFully(char* to, qint64 size);

    QIODevice& device_;
    qsizetype chunkUnits_;
    std::vector<char16_t> buffer_;
    qsizetype begin_ = 0;   // first unit not yet handed out
    qsizetype scanned_ = 0; // units before this hold no line break of the line in progress
    qsizetype end_ = 0;     // units read so far
    bool started_ = false;
    bool atEnd_ = false;
    bool skipLf_ = false; // the last line ended in CR, so a LF that follows belongs to it
    bool failed_ = false;
    QString error_;
};
