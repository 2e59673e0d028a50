// IniFile: parsing, case-insensitive lookup and atomic rewriting of INI files.
#include "IniFile.h"

#include "QvlFunc.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <climits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

struct Decoded {
    IniFile::Encoding encoding = IniFile::Encoding::Utf16Le;
    bool bom = true;
    QString text;
};

// How the bytes of an existing file read. A file that is not valid UTF-8 is read in the 8-bit
// code page (Windows-1252, what Windows uses for Western text), so that its bytes survive.
Decoded DecodeIni(const QByteArray& bytes) {
    using Enc = IniFile::Encoding;
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        return {
            Enc::Utf16Le, true,
            QString::fromUtf16(reinterpret_cast<const char16_t*>(body.data()), body.size() / 2)};
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.sliced(3) : bytes;
    if (body.contains('\0')) {
        if (!bom && LooksLikeUtf16Le(body))
            return {Enc::Utf16Le, false,
                    QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()),
                                       body.size() / 2)};
        return {Enc::Unrecognised, bom, QString()};
    }
    QString text = QString::fromUtf8(body);
    if (text.toUtf8() == body)
        return {Enc::Utf8, bom, std::move(text)};
    return {Enc::Windows1252, bom, FromCp1252(body)};
}

// The file's bytes for a text in an encoding; false when the encoding cannot hold the text.
bool EncodeIni(const QString& text, IniFile::Encoding encoding, bool bom, QByteArray* bytes) {
    using Enc = IniFile::Encoding;
    bytes->clear();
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

bool ParseIniInt(const QString& text, int* value) {
    const QString t = Trimmed(text);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith("0x"_L1, Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    *value = static_cast<int>(v);
    return true;
}

void IniFile::Open(const QString& path) {
    path_ = path;
    stamp_ = QDateTime();
    size_ = -1;
    exists_ = false;
    lines_.clear();
    values_.clear();
    encoding_ = Encoding::Utf16Le;
    bom_ = true;
    ReloadIfChanged();
}

void IniFile::Close() {
    path_.clear();
    lines_.clear();
    values_.clear();
    batch_ = nullptr;
    pending_ = false;
}

IniFile::Encoding IniFile::FileEncoding() const {
    ReloadIfChanged();
    return encoding_;
}

bool IniFile::HasByteOrderMark() const {
    ReloadIfChanged();
    return bom_;
}

QString IniFile::Named(const QString& what) const {
    return u"Cannot write \"%1\": %2"_s.arg(QDir::toNativeSeparators(path_), what);
}

// Another program (the updater, a second copy) may change the file: re-read it when it did. An
// open batch keeps what it holds until it is committed or dropped.
void IniFile::ReloadIfChanged() const {
    if (path_.isEmpty() || batch_)
        return;
    const QFileInfo info(path_);
    const bool exists = info.exists();
    const QDateTime stamp = exists ? info.lastModified() : QDateTime();
    const qint64 size = exists ? info.size() : -1;
    if (exists == exists_ && stamp == stamp_ && size == size_ && (exists || size_ == -1))
        return;
    exists_ = exists;
    stamp_ = stamp;
    size_ = size;
    QByteArray bytes;
    if (exists) {
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    Parse(bytes);
}

void IniFile::Parse(const QByteArray& bytes) const {
    Decoded decoded;
    if (!bytes.isEmpty())
        decoded = DecodeIni(bytes);
    else if (exists_)
        decoded = {Encoding::Utf8, false, QString()}; // an empty file someone made: keep it plain
    encoding_ = decoded.encoding;
    bom_ = decoded.bom;
    QString& text = decoded.text;
    text.replace("\r\n"_L1, "\n"_L1);
    text.replace(u'\r', u'\n');
    lines_ = text.split(u'\n');
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast();
    Index();
}

void IniFile::Index() const {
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

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    ReloadIfChanged();
    const auto it = values_.constFind(LookupKey(section, key));
    if (it == values_.cend())
        return defaultValue;
    return it->left(MaxValueLength);
}

int IniFile::ReadInt(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    return ParseIniInt(ReadString(section, key), &value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const QString text = Trimmed(ReadString(section, key));
    int value = 0;
    if (ParseIniInt(text, &value))
        return value != 0;
    if (text.compare("true"_L1, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("false"_L1, Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    ReloadIfChanged();
    return values_.contains(LookupKey(section, key));
}

QStringList IniFile::Sections() const {
    ReloadIfChanged();
    QStringList result;
    for (const QString& line : std::as_const(lines_)) {
        const QString name = SectionName(line);
        if (!name.isNull())
            result.append(name);
    }
    return result;
}

QStringList IniFile::Keys(const QString& section) const {
    ReloadIfChanged();
    const QString wanted = NameKey(section);
    QStringList result;
    bool inside = false;
    for (const QString& line : std::as_const(lines_)) {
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

int IniFile::FindSection(const QString& section) const {
    const QString wanted = NameKey(section);
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = SectionName(lines_[i]);
        if (!name.isNull() && NameKey(name) == wanted)
            return i;
    }
    return -1;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (path_.isEmpty())
        throw IniWriteError("No settings file is open");
    RequireName(section, false);
    RequireName(key, true);
    ReloadIfChanged();
    if (encoding_ == Encoding::Unrecognised)
        throw IniWriteError(
            Named(u"its text encoding is not recognised, so it is left as it is"_s).toStdString());
    const QString clean = CleanValue(value);
    const QStringList backup = lines_;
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
    if (batch_) {
        pending_ = true;
        return;
    }
    try {
        Save();
    } catch (...) {
        lines_ = backup;
        Index();
        throw;
    }
}

void IniFile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? u"-1"_s : u"0"_s);
}

void IniFile::Save() {
    const QFileInfo info(path_);
    // The owner's write bit, not access(): a read-only settings file stays read-only for root too.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw IniWriteError(Named(u"the file is read-only"_s).toStdString());
    QString text;
    for (const QString& line : std::as_const(lines_))
        text += line + "\r\n"_L1;
    // Written in the file's own form when the next read gets this very text back from it;
    // otherwise (a character the code page lacks, a pattern no longer recognisable) with a
    // byte-order mark, which keeps every value.
    Encoding encoding = encoding_;
    bool bom = bom_;
    QByteArray bytes;
    if (!EncodeIni(text, encoding, bom, &bytes) || DecodeIni(bytes).text != text) {
        encoding = encoding == Encoding::Utf16Le ? Encoding::Utf16Le : Encoding::Utf8;
        bom = true;
        EncodeIni(text, encoding, bom, &bytes);
    }
    QString error;
    if (!WriteFileAtomically(path_, bytes, &error))
        throw IniWriteError(error.toStdString());
    encoding_ = encoding;
    bom_ = bom;
    exists_ = true;
    const QFileInfo written(path_);
    stamp_ = written.lastModified();
    size_ = written.size();
}

void IniFile::Flush() {
    if (path_.isEmpty())
        return;
#ifdef Q_OS_UNIX
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
#endif
}

IniFile::Batch::Batch(IniFile& file) : file_(file) {
    if (file.batch_)
        throw std::logic_error("an INI batch is already open on this file");
    file.ReloadIfChanged();
    backup_ = file.lines_;
    file.batch_ = this;
    file.pending_ = false;
}

IniFile::Batch::~Batch() {
    if (file_.batch_ != this)
        return;
    if (file_.pending_) {
        file_.lines_ = backup_;
        file_.Index();
    }
    Detach();
}

void IniFile::Batch::Detach() {
    file_.batch_ = nullptr;
    file_.pending_ = false;
}

void IniFile::Batch::Commit() {
    if (file_.batch_ != this)
        throw std::logic_error("this INI batch is no longer open");
    if (!file_.pending_) {
        Detach();
        return;
    }
    try {
        file_.Save();
    } catch (...) {
        file_.lines_ = backup_;
        file_.Index();
        Detach();
        throw;
    }
    Detach();
}
