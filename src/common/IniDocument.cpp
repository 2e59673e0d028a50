// SPDX-License-Identifier: GPL-3.0-or-later
// IniDocument: decoding, lookup, editing and encoding of INI text.
#include "IniDocument.h"

#include <algorithm>
#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Section and key names as they are compared: trimmed and case-folded.
QString NameKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

QString LookupKey(const QString& section, const QString& key) {
    return NameKey(section) + u'\n' + NameKey(key);
}

bool IsComment(const QString& line) {
    return line.startsWith(u';') || line.startsWith(u'#');
}

// The section name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// The text of a key=value line before its "=", or a null string for any other line.
QString KeyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0 || IsComment(line) || !SectionName(line).isNull())
        return QString();
    return line.left(eq);
}

// Windows-1252 for 0x80 ... 0x9F. The five bytes the code page leaves undefined map to the C1
// controls of the same number, as Windows reads them, so that every byte reads and writes back.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// False when the text holds a character the code page has not.
bool ToCp1252(const QString& text, QByteArray* bytes) {
    bytes->reserve(bytes->size() + text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes->append(static_cast<char>(u));
            continue;
        }
        const auto* at = std::find(kCp1252High.begin(), kCp1252High.end(), u);
        if (at == kCp1252High.end())
            return false;
        bytes->append(static_cast<char>(0x80 + (at - kCp1252High.begin())));
    }
    return true;
}

// UTF-16LE without a byte-order mark, told by its pattern: whole code units, no U+0000, no
// broken surrogate pair, and more zero bytes in the high (odd) places than in the low ones, as
// the brackets, "=" and line ends of any INI file give. UTF-16BE has them the other way round.
bool LooksLikeUtf16Le(QByteArrayView bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return false;
    qsizetype zeroHigh = 0;
    qsizetype zeroLow = 0;
    bool highSurrogate = false;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i]);
        const auto hi = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t u = static_cast<char16_t>(lo | (hi << 8));
        if (u == 0 || QChar::isLowSurrogate(u) != highSurrogate)
            return false;
        highSurrogate = QChar::isHighSurrogate(u);
        zeroLow += lo == 0;
        zeroHigh += hi == 0;
    }
    return !highSurrogate && zeroHigh > zeroLow;
}

// The code units as they stand. QString::fromUtf16 would take a leading U+FFFE for a
// byte-swapped mark and swap the whole text, which then reads back as another file.
QString Utf16LeText(QByteArrayView bytes) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                              (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
    return text;
}

struct Decoded {
    IniDocument::Encoding encoding = IniDocument::Encoding::Utf16Le;
    bool bom = true;
    QString text;
};

// How the bytes of an existing file read. A file that is not valid UTF-8 is read in the 8-bit
// code page (Windows-1252, what Windows uses for Western text), so that its bytes survive.
Decoded DecodeIni(const QByteArray& bytes) {
    using Enc = IniDocument::Encoding;
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        return {Enc::Utf16Le, true, Utf16LeText(body)};
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.sliced(3) : bytes;
    if (body.contains('\0')) {
        if (!bom && LooksLikeUtf16Le(body))
            return {Enc::Utf16Le, false, Utf16LeText(body)};
        return {Enc::Unrecognised, bom, QString()};
    }
    QString text = QString::fromUtf8(body);
    if (text.toUtf8() == body)
        return {Enc::Utf8, bom, std::move(text)};
    return {Enc::Windows1252, bom, FromCp1252(body)};
}

// The file's bytes for a text in an encoding; false when the encoding cannot hold the text.
bool EncodeIni(const QString& text, IniDocument::Encoding encoding, bool bom, QByteArray* bytes) {
    using Enc = IniDocument::Encoding;
    bytes->clear();
    // A text that begins with U+FEFF would read back with it taken for the mark and dropped.
    bom = bom || text.startsWith(QChar(0xFEFF));
    switch (encoding) {
    case Enc::Utf16Le:
        if (bom)
            bytes->append("\xFF\xFE", 2);
        bytes->append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return true;
    case Enc::Utf8:
        if (bom)
            bytes->append("\xEF\xBB\xBF");
        bytes->append(text.toUtf8());
        return true;
    case Enc::Windows1252:
        if (bom)
            bytes->append("\xEF\xBB\xBF");
        return ToCp1252(text, bytes);
    case Enc::Unrecognised:
        break;
    }
    return false;
}

// A value as it can stand on one line and read back: line breaks and NUL become spaces (they
// would end the line or make the file unreadable), a broken surrogate half becomes U+FFFD.
QString CleanValue(const QString& value) {
    QString clean = value;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QChar& c = clean[i];
        if (c == u'\r' || c == u'\n' || c == u'\0') {
            c = u' ';
        } else if (c.isHighSurrogate() && i + 1 < clean.size() && clean[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            c = QChar::ReplacementCharacter;
        }
    }
    return clean;
}

void RequireName(const QString& name, bool isKey) {
    const QString t = name.trimmed();
    bool bad = t.isEmpty() || t.contains(u'\r') || t.contains(u'\n') || t.contains(u'\0');
    if (isKey)
        bad = bad || t.contains(u'=') || IsComment(t) || t.startsWith(u'[');
    else
        bad = bad || t.contains(u']') || t.contains(u'[');
    if (bad)
        throw std::invalid_argument(
            (isKey ? u"not a usable INI key name: "_s : u"not a usable INI section name: "_s)
                .append(name)
                .toStdString());
}

} // namespace

IniDocument IniDocument::FromBytes(const QByteArray& bytes) {
    IniDocument doc;
    Decoded decoded;
    if (bytes.isEmpty())
        decoded = {Encoding::Utf8, false, QString()}; // an empty file someone made: keep it plain
    else
        decoded = DecodeIni(bytes);
    doc.encoding_ = decoded.encoding;
    doc.bom_ = decoded.bom;
    QString& text = decoded.text;
    text.replace("\r\n"_L1, "\n"_L1);
    text.replace(u'\r', u'\n');
    doc.lines_ = text.split(u'\n');
    if (!doc.lines_.isEmpty() && doc.lines_.back().isEmpty())
        doc.lines_.removeLast();
    doc.Index();
    return doc;
}

void IniDocument::Index() {
    values_.clear();
    QString section;
    for (const QString& line : std::as_const(lines_)) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            section = name;
            continue;
        }
        const QString key = KeyOf(line);
        if (key.isNull() || section.isNull())
            continue;
        const QString lookup = LookupKey(section, key);
        if (!values_.contains(lookup)) // the first occurrence wins
            values_.insert(lookup, line.mid(key.size() + 1));
    }
}

bool IniDocument::Find(const QString& section, const QString& key, QString* value) const {
    const auto it = values_.constFind(LookupKey(section, key));
    if (it == values_.cend())
        return false;
    if (value)
        *value = *it;
    return true;
}

QStringList IniDocument::Sections() const {
    QStringList result;
    for (const QString& line : lines_) {
        const QString name = SectionName(line);
        if (!name.isNull())
            result.append(name);
    }
    return result;
}

QStringList IniDocument::Keys(const QString& section) const {
    const QString wanted = NameKey(section);
    QStringList result;
    bool inside = false;
    for (const QString& line : lines_) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            inside = NameKey(name) == wanted;
            continue;
        }
        const QString key = KeyOf(line);
        if (inside && !key.isNull())
            result.append(key.trimmed());
    }
    return result;
}

int IniDocument::FindSection(const QString& section) const {
    const QString wanted = NameKey(section);
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = SectionName(lines_[i]);
        if (!name.isNull() && NameKey(name) == wanted)
            return i;
    }
    return -1;
}

void IniDocument::Set(const QString& section, const QString& key, const QString& value) {
    if (!IsWritable())
        throw std::logic_error("an INI file of unrecognised encoding cannot be written");
    RequireName(section, false);
    RequireName(key, true);
    const QString clean = CleanValue(value);
    const QString wanted = NameKey(key);
    const int start = FindSection(section);
    if (start < 0) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(u'[' + section.trimmed() + u']');
        lines_.append(key.trimmed() + u'=' + clean);
    } else {
        int lastKey = start;
        bool replaced = false;
        for (int at = start + 1; at < lines_.size() && SectionName(lines_[at]).isNull(); ++at) {
            const QString name = KeyOf(lines_[at]);
            if (name.isNull())
                continue;
            lastKey = at;
            if (NameKey(name) == wanted) {
                lines_[at] = name + u'=' + clean;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines_.insert(lastKey + 1, key.trimmed() + u'=' + clean);
    }
    Index();
}

QByteArray IniDocument::ToBytes() {
    QString text;
    for (const QString& line : std::as_const(lines_))
        text += line + "\r\n"_L1;
    QByteArray bytes;
    if (!EncodeIni(text, encoding_, bom_, &bytes) || DecodeIni(bytes).text != text) {
        encoding_ = encoding_ == Encoding::Utf16Le ? Encoding::Utf16Le : Encoding::Utf8;
        bom_ = true;
        EncodeIni(text, encoding_, bom_, &bytes);
    }
    return bytes;
}
