// SPDX-License-Identifier: GPL-3.0-or-later
// DelimitedText: the line reader and the quoted fields (the header lines: DelimitedHeader.cpp).
#include "DelimitedText.h"

#include "TextEncoding.h"
#include "TextTools.h"

#include <QIODevice>
#include <QUtf8StringView>

namespace {
constexpr qint64 ChunkBytes = 1 << 20;
// Lines looked at to settle the separator.
constexpr int SeparatorSampleLines = 50;
// A quoted field longer than this many lines is taken as a quote that was never closed.
constexpr int MaxQuotedLines = 200;
// Longer lines (and quoted fields) are refused rather than held: no entry is that long, and a
// file without line breaks must not be read into memory whole.
constexpr qsizetype MaxLineBytes = 1 << 20;

const QChar Tab(u'\t');

// The first CR or LF from `from` on, or -1: CR, LF and CR LF each end a line.
template <typename Text> qsizetype FindLineEnd(const Text& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == char16_t(u'\n') || text[i] == char16_t(u'\r'))
            return i;
    }
    return -1;
}

// Where the next line starts after the line end at `end`: a CR LF is one line end.
template <typename Text> qsizetype AfterLineEnd(const Text& text, qsizetype end) {
    return text[end] == char16_t(u'\r') && end + 1 < text.size() && text[end + 1] == char16_t(u'\n')
               ? end + 2
               : end + 1;
}

} // namespace

TextFileKind SniffText(const QByteArray& head, bool* utf16) {
    *utf16 = false;
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        *utf16 = true;
        return TextFileKind::Text;
    }
    qsizetype control = 0, evenNul = 0, oddNul = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const auto b = static_cast<unsigned char>(head[i]);
        if (b == 0)
            ++(i % 2 ? oddNul : evenNul);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v')
            ++control;
    }
    const qsizetype pairs = head.size() / 2;
    // UTF-16 text without a mark: mostly Latin and CJK, so one byte of many pairs is NUL.
    if (pairs >= 2 && (oddNul * 10 >= pairs * 3 || evenNul * 10 >= pairs * 3) &&
        qMin(oddNul, evenNul) * 20 < pairs) {
        *utf16 = true;
        return TextFileKind::Text;
    }
    return control * 10 > head.size() ? TextFileKind::Binary : TextFileKind::Text;
}

DelimitedReader::DelimitedReader(QIODevice& device, ImportEncoding encoding, QChar separator)
    : device_(device), encoding_(encoding) {
    if (!separator.isNull()) {
        header_.Separator = separator;
        header_.SeparatorGiven = true;
    }
}

bool DelimitedReader::FillBuffer() {
    if (atEnd_)
        return false;
    if (bufferAt_ > 0) {
        buffer_.remove(0, bufferAt_);
        bufferAt_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + ChunkBytes);
    const qint64 n = device_.read(buffer_.data() + had, ChunkBytes);
    buffer_.resize(had + qMax<qint64>(0, n));
    if (n <= 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

QString DelimitedReader::Decode(const QByteArray& bytes, bool& ok) {
    ok = true;
    if (encoding_ == ImportEncoding::Utf8) {
        ok = QUtf8StringView(bytes).isValidUtf8();
        return ok ? QString::fromUtf8(bytes) : QString();
    }
    static const TextEncoding gb("GB18030"), big5("windows-950");
    const QString text = (encoding_ == ImportEncoding::Gb18030 ? gb : big5).Decode(bytes);
    ok = !text.contains(QChar(0xFFFD)) && !text.contains(QChar(0x1A)) &&
         (bytes.isEmpty() || !text.isEmpty());
    return text;
}

bool DelimitedReader::ReadLine(Line& line) {
    line = Line();
    return encoding_ == ImportEncoding::Utf16 ? ReadWideLine(line) : ReadByteLine(line);
}

void DelimitedReader::Refuse(Line& line, ImportProblem problem) {
    line.Refused = true;
    line.Text.clear();
    problems_.Add(line.Number, problem);
}

// UTF-16: the text is decoded as it comes and split at its line feeds.
bool DelimitedReader::ReadWideLine(Line& line) {
    qsizetype end = -1;
    bool tooLong = false;
    // A CR last in the buffer waits for the next chunk, which may start with its LF.
    while ((end = FindLineEnd(wideBuffer_, 0)) < 0 ||
           (end == wideBuffer_.size() - 1 && wideBuffer_[end] == u'\r' && !atEnd_)) {
        if (end < 0 && wideBuffer_.size() > MaxLineBytes / 2) {
            tooLong = true;
            wideBuffer_.clear();
        }
        if (!FillBuffer())
            break;
        wideBuffer_ += wide_.decode(buffer_);
        buffer_.clear();
        bufferAt_ = 0;
    }
    if (end < 0 && wideBuffer_.isEmpty() && !tooLong)
        return false;
    tooLong = tooLong || end > MaxLineBytes / 2;
    line.Number = ++lineNumber_;
    if (tooLong) {
        wideBuffer_.remove(0, end < 0 ? wideBuffer_.size() : AfterLineEnd(wideBuffer_, end));
        Refuse(line, ImportProblem::LongLine);
        return true;
    }
    line.Text = end < 0 ? std::move(wideBuffer_) : wideBuffer_.left(end);
    if (end < 0)
        wideBuffer_.clear();
    else
        wideBuffer_.remove(0, AfterLineEnd(wideBuffer_, end));
    if (line.Text.contains(QChar(0)))
        Refuse(line, ImportProblem::NulByte);
    else if (line.Text.contains(QChar(0xFFFD)))
        Refuse(line, ImportProblem::InvalidText);
    return true;
}

// 8-bit encodings: the bytes are split at their line feeds, then each line is decoded.
bool DelimitedReader::ReadByteLine(Line& line) {
    qsizetype end = -1;
    bool tooLong = false;
    qsizetype from = bufferAt_; // where the search for the line's end goes on
    // A CR last in the buffer waits for the next chunk, which may start with its LF.
    while ((end = FindLineEnd(buffer_, from)) < 0 ||
           (end == buffer_.size() - 1 && buffer_[end] == '\r' && !atEnd_)) {
        if (end >= 0) {
            from = end - bufferAt_;
            if (!FillBuffer())
                break;
            from += bufferAt_;
            continue;
        }
        if (buffer_.size() - bufferAt_ > MaxLineBytes) {
            tooLong = true;
            bufferAt_ = buffer_.size(); // dropped at the next fill
        }
        from = buffer_.size() - bufferAt_;
        if (!FillBuffer())
            break;
        from = bufferAt_ + from;
    }
    if (end >= 0)
        end = FindLineEnd(buffer_, bufferAt_); // the buffer may have moved while it was filled
    if (tooLong || (end >= 0 && end - bufferAt_ > MaxLineBytes)) {
        line.Number = ++lineNumber_;
        bufferAt_ = end < 0 ? buffer_.size() : AfterLineEnd(buffer_, end);
        Refuse(line, ImportProblem::LongLine);
        return true;
    }
    if (end < 0 && bufferAt_ >= buffer_.size())
        return false;
    const qsizetype stop = end < 0 ? buffer_.size() : end;
    QByteArray bytes = buffer_.mid(bufferAt_, stop - bufferAt_);
    bufferAt_ = end < 0 ? buffer_.size() : AfterLineEnd(buffer_, end);
    line.Number = ++lineNumber_;
    if (bytes.contains('\0')) {
        Refuse(line, ImportProblem::NulByte);
        return true;
    }
    bool ok = true;
    line.Text = Decode(bytes, ok);
    if (!ok)
        Refuse(line, ImportProblem::InvalidText);
    return true;
}

bool DelimitedReader::NextLine(Line& line) {
    if (!back_.empty()) {
        line = std::move(back_.front());
        back_.pop_front();
        return true;
    }
    return ReadLine(line);
}

TextFileKind DelimitedReader::Start() {
    while (buffer_.size() < TextSniffBytes && FillBuffer()) {
    }
    bool utf16 = false;
    if (SniffText(buffer_.left(TextSniffBytes), &utf16) == TextFileKind::Binary &&
        encoding_ != ImportEncoding::Utf16)
        return TextFileKind::Binary;
    if (utf16 && encoding_ == ImportEncoding::Utf8)
        encoding_ = ImportEncoding::Utf16;

    if (encoding_ == ImportEncoding::Utf16) {
        bigEndian_ = buffer_.startsWith("\xFE\xFF");
        if (!buffer_.startsWith("\xFF\xFE") && !bigEndian_) {
            // Without a mark, the side the NUL bytes of Latin letters fall on tells the order.
            qsizetype evenNul = 0, oddNul = 0;
            for (qsizetype i = 0; i < qMin<qsizetype>(buffer_.size(), TextSniffBytes); ++i) {
                if (buffer_[i] == '\0')
                    ++(i % 2 ? oddNul : evenNul);
            }
            bigEndian_ = evenNul > oddNul;
        }
        wide_ = QStringDecoder(bigEndian_ ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        wideBuffer_ = wide_.decode(buffer_);
        buffer_.clear();
        bufferAt_ = 0;
        if (wideBuffer_.startsWith(QChar(0xFEFF)))
            wideBuffer_.remove(0, 1);
    } else if (buffer_.startsWith("\xEF\xBB\xBF")) {
        bufferAt_ = 3;
        if (encoding_ != ImportEncoding::Utf8)
            encoding_ = ImportEncoding::Utf8; // the mark says what the text is
    }

    Line line;
    while (NextLine(line)) {
        if (!line.Refused && line.Text.startsWith(QLatin1Char('#'))) {
            ReadDirective(line.Text);
            continue;
        }
        back_.push_back(std::move(line));
        break;
    }
    if (header_.Separator.isNull()) {
        while (static_cast<int>(back_.size()) < SeparatorSampleLines && ReadLine(line))
            back_.push_back(std::move(line));
        header_.Separator = DetectSeparator();
    }
    return TextFileKind::Text;
}

// The fields of the record that starts with line. A quoted field may run on over the next
// lines, which are kept in continued; false when its quote is never closed (within
// MaxQuotedLines lines and MaxLineBytes) or a line it runs into is refused.
bool DelimitedReader::SplitRecord(const Line& line, QChar separator, QStringList& fields,
                                  std::vector<Line>& continued) {
    QString field;
    bool quoted = false, wasQuoted = false;
    const QString* text = &line.Text;
    qsizetype i = 0;
    for (;;) {
        if (i >= text->size()) {
            if (!quoted)
                break;
            // A line break inside quotes belongs to the field.
            Line more;
            if (static_cast<int>(continued.size()) >= MaxQuotedLines ||
                field.size() > MaxLineBytes || !NextLine(more) || more.Refused) {
                if (more.Refused)
                    continued.push_back(std::move(more));
                return false;
            }
            continued.push_back(std::move(more));
            text = &continued.back().Text;
            field += QLatin1Char('\n');
            i = 0;
            continue;
        }
        const QChar c = (*text)[i++];
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i < text->size() && (*text)[i] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            fields.append(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else {
            field += c;
        }
    }
    fields.append(std::move(field));
    return true;
}

bool DelimitedReader::Next(DelimitedRecord& record) {
    const QChar separator = header_.Separator.isNull() ? Tab : header_.Separator;
    Line line;
    while (NextLine(line)) {
        if (line.Refused || Trimmed(line.Text).isEmpty())
            continue;
        record.Line = line.Number;
        record.Fields.clear();
        std::vector<Line> continued; // lines a quoted field ran on into
        if (SplitRecord(line, separator, record.Fields, continued))
            return true;
        problems_.Add(record.Line, ImportProblem::OpenQuote);
        // The lines after the opening quote are read again as lines of their own; a refused
        // one is dropped (it is reported already).
        for (auto it = continued.rbegin(); it != continued.rend(); ++it) {
            if (!it->Refused)
                back_.push_front(std::move(*it));
        }
    }
    return false;
}
