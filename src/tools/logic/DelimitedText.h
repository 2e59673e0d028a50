// SPDX-License-Identifier: GPL-3.0-or-later
// DelimitedText: tab-, comma- or semicolon-separated text read line by line from a file, with
// the "#key:value" header lines flashcard exports start with, quoted fields ("" inside, line
// breaks inside), a choice of encoding and a report of the lines that could not be read.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <deque>
#include <vector>

class QIODevice;

// Why a line or a record was not imported.
enum class ImportProblem {
    InvalidText, // bytes that are no text in the chosen encoding (invalid UTF-8 and the like)
    NulByte,     // a NUL byte in the line
    OpenQuote,   // a quoted field that is not closed
    NoWord,      // no Chinese word in the word column
    NoPinyin,    // no pinyin, and the dictionary does not know the word
    NoMeaning,   // no meaning, and the dictionary does not know the word
    LongLine,    // a line longer than 1 MiB
    LongField,   // a note with a field longer than 1 MiB
    LongNote,    // a note longer than 4 MiB
};

struct ImportLineProblem {
    qint64 Line = 0; // 1-based line of the file
    ImportProblem Problem = ImportProblem::InvalidText;
    bool operator==(const ImportLineProblem&) const = default;
};

// Every refused line counted; the first Kept of them listed.
struct ImportProblems {
    static constexpr int Kept = 1000;
    qint64 Count = 0;
    QList<ImportLineProblem> First;
    void Add(qint64 line, ImportProblem problem) {
        ++Count;
        if (First.size() < Kept)
            First.append({line, problem});
    }
};

// The encodings a word list may come in. Utf16 reads little-endian unless a byte-order mark
// says big-endian.
enum class ImportEncoding { Utf8, Gb18030, Big5, Utf16 };

// The file as a whole.
enum class TextFileKind {
    Text,
    Binary,     // refused: its first 64 KiB are not text
    Unreadable, // could not be opened or read
};

// What the header lines said; columns are 0-based, -1 when not given.
struct DelimitedHeader {
    QChar Separator;             // null until known
    bool SeparatorGiven = false; // by a "#separator:" line or by the caller
    bool Html = true;            // "#html:false" keeps "<" and "&" as they are
    QStringList Columns;         // "#columns:"
    int NotetypeColumn = -1, DeckColumn = -1, TagsColumn = -1, GuidColumn = -1;
    bool Directives = false; // the file began with "#key:value" lines
};

struct DelimitedRecord {
    qint64 Line = 0; // the line the record starts on
    QStringList Fields;
};

// How many of the first bytes decide whether a file is text.
constexpr qint64 TextSniffBytes = 64 * 1024;

// Whether the first bytes read as text: few control bytes, and a byte-order mark or the NUL
// pattern of UTF-16 taken as UTF-16 (then *utf16 is set).
TextFileKind SniffText(const QByteArray& head, bool* utf16);

class DelimitedReader {
public:
    // separator: null for the one the header names or, failing that, the one the first lines
    // use (tab, semicolon, comma, in that order of preference; tab for a single column).
    DelimitedReader(QIODevice& device, ImportEncoding encoding, QChar separator = {});

    // Reads the header lines and enough lines to settle the separator. Call once, first.
    TextFileKind Start();
    // The next record; false at the end of the file.
    bool Next(DelimitedRecord& record);

    const DelimitedHeader& Header() const { return header_; }
    ImportEncoding Encoding() const { return encoding_; }
    ImportProblems& Problems() { return problems_; }

private:
    struct Line {
        qint64 Number = 0;
        QString Text;
        bool Refused = false;
    };
    bool ReadLine(Line& line); // the next physical line, decoded or refused
    bool ReadWideLine(Line& line);
    bool ReadByteLine(Line& line);
    void Refuse(Line& line, ImportProblem problem);
    bool NextLine(Line& line); // from the lines put back, else from the file
    bool FillBuffer();
    QString Decode(const QByteArray& bytes, bool& ok);
    void ReadDirective(const QString& line);
    QChar DetectSeparator();
    bool SplitRecord(const Line& line, QChar separator, QStringList& fields,
                     std::vector<Line>& continued);

    QIODevice& device_;
    ImportEncoding encoding_;
    bool bigEndian_ = false;
    DelimitedHeader header_;
    ImportProblems problems_;
    QByteArray buffer_;      // undecoded bytes (8-bit encodings)
    qsizetype bufferAt_ = 0; // first byte not yet taken
    QString wideBuffer_;     // decoded text not yet split (UTF-16)
    QStringDecoder wide_;
    bool atEnd_ = false;
    qint64 lineNumber_ = 0;
    std::deque<Line> back_; // lines read ahead, to be taken again
};
