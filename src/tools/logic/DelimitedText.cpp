// DelimitedText: the line reader, the header lines and the quoted fields.
#include "DelimitedText.h"

#include "QvlFunc.h"
#include "TextEncoding.h"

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

QChar SeparatorNamed(QString value) {
    value = value.trimmed();
    const QString name = value.toLower();
    if (name == QLatin1String("tab") || value == QLatin1String("\t"))
        return Tab;
    if (name == QLatin1String("comma"))
        return QLatin1Char(',');
    if (name == QLatin1String("semicolon"))
        return QLatin1Char(';');
    if (name == QLatin1String("pipe"))
        return QLatin1Char('|');
    if (name == QLatin1String("colon"))
        return QLatin1Char(':');
    if (name == QLatin1String("space"))
        return QLatin1Char(' ');
    if (value.size() == 1)
        return value[0];
    return {};
}

// How often each candidate separator occurs outside quotes in one line.
int CountOutsideQuotes(const QString& line, QChar separator) {
    bool quoted = false;
    int count = 0;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// The header's 1-based column number, as a 0-based index (-1 when not a number).
int ColumnIndex(const QString& value) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok && n >= 1 ? n - 1 : -1;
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
    bytesRead_ += n;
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
    if (encoding_ == ImportEncoding::Utf16) {
        qsizetype end = -1;
        bool tooLong = false;
        while ((end = wideBuffer_.indexOf(QLatin1Char('\n'))) < 0) {
            if (wideBuffer_.size() > MaxLineBytes / 2) {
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
            wideBuffer_.remove(0, end < 0 ? wideBuffer_.size() : end + 1);
            line.Refused = true;
            problems_.Add(line.Number, ImportProblem::LongLine);
            return true;
        }
        line.Text = end < 0 ? std::move(wideBuffer_) : wideBuffer_.left(end);
        if (end < 0)
            wideBuffer_.clear();
        else
            wideBuffer_.remove(0, end + 1);
        if (line.Text.endsWith(QLatin1Char('\r')))
            line.Text.chop(1);
        if (line.Text.contains(QChar(0))) {
            line.Refused = true;
            problems_.Add(line.Number, ImportProblem::NulByte);
        } else if (line.Text.contains(QChar(0xFFFD))) {
            line.Refused = true;
            problems_.Add(line.Number, ImportProblem::InvalidText);
        }
        if (line.Refused)
            line.Text.clear();
        return true;
    }

    qsizetype end = -1;
    bool tooLong = false;
    qsizetype from = bufferAt_; // where the search for the line's end goes on
    while ((end = buffer_.indexOf('\n', from)) < 0) {
        if (buffer_.size() - bufferAt_ > MaxLineBytes) {
            tooLong = true;
            bufferAt_ = buffer_.size(); // dropped at the next fill
        }
        from = buffer_.size() - bufferAt_;
        if (!FillBuffer())
            break;
        from = bufferAt_ + from;
    }
    if (tooLong || (end >= 0 && end - bufferAt_ > MaxLineBytes)) {
        line.Number = ++lineNumber_;
        bufferAt_ = end < 0 ? buffer_.size() : end + 1;
        line.Refused = true;
        problems_.Add(line.Number, ImportProblem::LongLine);
        return true;
    }
    if (end < 0 && bufferAt_ >= buffer_.size())
        return false;
    const qsizetype stop = end < 0 ? buffer_.size() : end;
    QByteArray bytes = buffer_.mid(bufferAt_, stop - bufferAt_);
    bufferAt_ = end < 0 ? buffer_.size() : end + 1;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line.Number = ++lineNumber_;
    if (bytes.contains('\0')) {
        line.Refused = true;
        problems_.Add(line.Number, ImportProblem::NulByte);
        return true;
    }
    bool ok = true;
    line.Text = Decode(bytes, ok);
    if (!ok) {
        line.Refused = true;
        line.Text.clear();
        problems_.Add(line.Number, ImportProblem::InvalidText);
    }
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

void DelimitedReader::ReadDirective(const QString& line) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return; // a comment
    const QString key = line.mid(1, colon - 1).trimmed().toLower();
    const QString value = line.mid(colon + 1);
    header_.Directives = true;
    if (key == QLatin1String("separator")) {
        const QChar named = SeparatorNamed(value);
        if (!named.isNull() && !header_.SeparatorGiven) {
            header_.Separator = named;
            header_.SeparatorGiven = true;
        }
    } else if (key == QLatin1String("html")) {
        header_.Html = value.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    } else if (key == QLatin1String("columns")) {
        QChar separator = header_.Separator;
        if (separator.isNull()) {
            for (QChar c : {Tab, QChar(u';'), QChar(u',')}) {
                if (value.contains(c)) {
                    separator = c;
                    break;
                }
            }
        }
        header_.Columns =
            separator.isNull() ? QStringList{value.trimmed()} : value.split(separator);
        for (QString& name : header_.Columns)
            name = name.trimmed();
    } else if (key == QLatin1String("notetype column")) {
        header_.NotetypeColumn = ColumnIndex(value);
    } else if (key == QLatin1String("deck column")) {
        header_.DeckColumn = ColumnIndex(value);
    } else if (key == QLatin1String("tags column")) {
        header_.TagsColumn = ColumnIndex(value);
    } else if (key == QLatin1String("guid column")) {
        header_.GuidColumn = ColumnIndex(value);
    }
    // Other keys (a fixed deck, note type or tags for every row) say nothing about the words.
}

QChar DelimitedReader::DetectSeparator() {
    int lines = 0;
    int having[3] = {0, 0, 0};
    const QChar candidates[3] = {Tab, QChar(u';'), QChar(u',')};
    for (const Line& line : back_) {
        if (line.Refused || Trimmed(line.Text).isEmpty())
            continue;
        ++lines;
        for (int i = 0; i < 3; ++i) {
            if (CountOutsideQuotes(line.Text, candidates[i]) > 0)
                ++having[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (having[i] > 0 && having[i] * 2 >= lines)
            return candidates[i];
    }
    for (int i = 0; i < 3; ++i) {
        if (having[i] > 0)
            return candidates[i];
    }
    return Tab;
}

bool DelimitedReader::Next(DelimitedRecord& record) {
    const QChar separator = header_.Separator.isNull() ? Tab : header_.Separator;
    Line line;
    while (NextLine(line)) {
        if (line.Refused || Trimmed(line.Text).isEmpty())
            continue;
        record.Line = line.Number;
        record.Fields.clear();
        QString field;
        bool quoted = false, wasQuoted = false;
        std::vector<Line> continued; // lines a quoted field ran on into
        bool broken = false;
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
                    broken = true;
                    break;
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
                record.Fields.append(std::move(field));
                field.clear();
                wasQuoted = false;
            } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else {
                field += c;
            }
        }
        if (broken) {
            problems_.Add(record.Line, ImportProblem::OpenQuote);
            // The lines after the opening quote are read again as lines of their own; a
            // refused one is dropped (it is reported already).
            for (auto it = continued.rbegin(); it != continued.rend(); ++it) {
                if (!it->Refused)
                    back_.push_front(std::move(*it));
            }
            continue;
        }
        record.Fields.append(std::move(field));
        return true;
    }
    return false;
}
