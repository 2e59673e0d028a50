// SPDX-License-Identifier: GPL-3.0-or-later
// X11Text: Latin-1, UTF-8 and compound text of window-title properties.
#include "X11Text.h"

#include "TextEncoding.h"

#include <cstring>

namespace {

constexpr char Esc = 0x1b;
constexpr QChar Replacement(0xfffd);

// A character set that an escape sequence puts into GL (bytes below 0x80) or GR (above): the
// ICU converter that reads it, and how many bytes make one character. The converters are the
// EUC or ISO 8859 forms, so every byte goes in with its high bit set - except ASCII in GL.
struct CharacterSet {
    const char* Encoding = nullptr; // nullptr: a set not read here
    int Width = 1;
    bool HighBit = true;
};

constexpr CharacterSet Ascii{"ISO-8859-1", 1, false};
constexpr CharacterSet Latin1Right{"ISO-8859-1", 1, true};

// ESC - F: the right halves of ISO 8859.
CharacterSet Set96(char final) {
    static const struct {
        char Final;
        const char* Encoding;
    } sets[] = {{'A', "ISO-8859-1"}, {'B', "ISO-8859-2"}, {'C', "ISO-8859-3"}, {'D', "ISO-8859-4"},
                {'F', "ISO-8859-7"}, {'G', "ISO-8859-6"}, {'H', "ISO-8859-8"}, {'L', "ISO-8859-5"},
                {'M', "ISO-8859-9"}, {'b', "ISO-8859-15"}};
    for (const auto& set : sets) {
        if (set.Final == final)
            return {set.Encoding, 1, true};
    }
    return {nullptr, 1, true};
}

// ESC $ ( F and ESC $ ) F: the two-byte sets Xlib writes for Chinese, Japanese and Korean.
CharacterSet Set94x94(char final) {
    switch (final) {
    case 'A':
        return {"EUC-CN", 2, true}; // GB 2312
    case 'B':
        return {"EUC-JP", 2, true}; // JIS X 0208
    case 'C':
        return {"EUC-KR", 2, true}; // KS C 5601
    default:
        return {nullptr, 2, true};
    }
}

class CompoundTextReader {
public:
    explicit CompoundTextReader(const QByteArray& bytes) : bytes_(bytes) {}

    QString Read() {
        while (pos_ < bytes_.size()) {
            const auto byte = static_cast<unsigned char>(bytes_[pos_]);
            if (byte == Esc)
                Escape();
            else if (byte == 0x9b)
                SkipControlSequence(pos_ + 1);
            else
                Character(byte);
        }
        Flush();
        return out_;
    }

private:
    void Character(unsigned char byte) {
        if (byte == '\t' || byte == '\n' || byte == ' ') {
            Add(QString(QLatin1Char(char(byte))));
            ++pos_;
            return;
        }
        // Other control characters carry no text.
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0)) {
            ++pos_;
            return;
        }
        const CharacterSet& set = byte >= 0x80 ? gr_ : gl_;
        QByteArray character;
        for (int i = 0; i < set.Width; ++i) {
            if (pos_ >= bytes_.size()) {
                Add(Replacement); // a character cut off at the end
                return;
            }
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            character += static_cast<char>(set.HighBit ? (b | 0x80) : b);
        }
        if (set.Encoding == nullptr) {
            Add(Replacement);
            return;
        }
        if (runEncoding_ == nullptr || std::strcmp(runEncoding_, set.Encoding) != 0) {
            Flush();
            runEncoding_ = set.Encoding;
        }
        run_ += character;
    }

    void Escape() {
        qsizetype p = pos_ + 1;
        if (p < bytes_.size() && bytes_[p] == '[') {
            SkipControlSequence(p + 1);
            return;
        }
        QByteArray intermediate;
        while (p < bytes_.size() && bytes_[p] >= 0x20 && bytes_[p] <= 0x2f)
            intermediate += bytes_[p++];
        if (p >= bytes_.size() || bytes_[p] < 0x30 || bytes_[p] > 0x7e) {
            pos_ = p; // a broken sequence: drop it
            return;
        }
        const char final = bytes_[p];
        pos_ = p + 1;
        if (intermediate == "(")
            gl_ = final == 'B' ? Ascii : CharacterSet{nullptr, 1, false};
        else if (intermediate == ")")
            gr_ = CharacterSet{nullptr, 1, true};
        else if (intermediate == "-")
            gr_ = Set96(final);
        else if (intermediate == "$(" || (intermediate == "$" && final >= 'A' && final <= 'C'))
            gl_ = Set94x94(final);
        else if (intermediate == "$)")
            gr_ = Set94x94(final);
        else if (intermediate == "%" && final == 'G')
            Utf8Segment();
        else if (intermediate == "%/")
            ExtendedSegment();
    }

    // ESC % G ... ESC % @: UTF-8 between the two.
    void Utf8Segment() {
        static const QByteArray end = QByteArrayLiteral("\x1b%@");
        qsizetype stop = bytes_.indexOf(end, pos_);
        if (stop < 0)
            stop = bytes_.size();
        Add(QString::fromUtf8(bytes_.mid(pos_, stop - pos_)));
        pos_ = qMin(stop + end.size(), bytes_.size());
    }

    // ESC % / F M L: M L give the length of what follows, the name of an encoding, STX, and
    // text in that encoding. Skipping by the length keeps the rest readable when the name is
    // unknown here.
    void ExtendedSegment() {
        if (pos_ + 2 > bytes_.size()) {
            pos_ = bytes_.size();
            return;
        }
        const int length = (static_cast<unsigned char>(bytes_[pos_]) & 0x7f) * 128 +
                           (static_cast<unsigned char>(bytes_[pos_ + 1]) & 0x7f);
        const QByteArray segment = bytes_.mid(pos_ + 2, length);
        pos_ = qMin(pos_ + 2 + length, bytes_.size());
        const qsizetype stx = segment.indexOf('\x02');
        QByteArray name = segment.left(qMax<qsizetype>(stx, 0)).toLower();
        if (name.endsWith("-0"))
            name.chop(2);
        const TextEncoding encoding(name.constData());
        const QString text =
            stx >= 0 && encoding.IsValid() ? encoding.Decode(segment.mid(stx + 1)) : QString();
        Add(text.isEmpty() ? QString(Replacement) : text);
    }

    // CSI parameters, intermediates, final: direction changes, which carry no text.
    void SkipControlSequence(qsizetype p) {
        while (p < bytes_.size() && (bytes_[p] < 0x40 || bytes_[p] > 0x7e))
            ++p;
        pos_ = qMin(p + 1, bytes_.size());
    }

    void Add(const QString& text) {
        Flush();
        out_ += text;
    }

    void Flush() {
        if (run_.isEmpty())
            return;
        const QString text = TextEncoding(runEncoding_).Decode(run_);
        out_ += text.isEmpty() ? QString(Replacement) : text;
        run_.clear();
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    CharacterSet gl_ = Ascii;
    CharacterSet gr_ = Latin1Right;
    const char* runEncoding_ = nullptr;
    QByteArray run_;
    QString out_;
};

// ICCCM's STRING: Latin-1 graphic characters, tab and newline.
bool IsStringText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool graphic = (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff);
        if (!graphic && u != '\t' && u != '\n')
            return false;
    }
    return true;
}

} // namespace

QString DecodeX11Text(X11TextType type, const QByteArray& bytes) {
    switch (type) {
    case X11TextType::Utf8String:
        return QString::fromUtf8(bytes);
    case X11TextType::CompoundText:
        return CompoundTextReader(bytes).Read();
    case X11TextType::String:
    case X11TextType::Other:
        break;
    }
    return QString::fromLatin1(bytes);
}

// STRING is what every X client reads in WM_NAME. Beyond Latin-1, UTF8_STRING keeps every
// character; Xlib has read it as a text type for two decades, while compound text would force
// the title through the legacy national sets and lose what they lack.
X11Text EncodeWmName(const QString& title) {
    if (IsStringText(title))
        return {X11TextType::String, title.toLatin1()};
    return {X11TextType::Utf8String, title.toUtf8()};
}
