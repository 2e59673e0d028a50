// IniFile: parsing, case-insensitive lookup and atomic rewriting of INI files.
#include "IniFile.h"

#include "QvlFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <unistd.h>

namespace {

QString LookupKey(const QString& section, const QString& key) {
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

bool IsComment(const QString& line) {
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

// The section name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == QLatin1Char('[') && t.back() == QLatin1Char(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

} // namespace

bool ParseIniInt(const QString& text, int* value) {
    const QString t = Trimmed(text);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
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
    ReloadIfChanged();
}

void IniFile::Close() {
    path_.clear();
    lines_.clear();
    values_.clear();
}

IniFile::Encoding IniFile::FileEncoding() const {
    ReloadIfChanged();
    return encoding_;
}

// Another program (the updater, a second copy) may change the file: re-read it when it did.
void IniFile::ReloadIfChanged() const {
    if (path_.isEmpty())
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
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.isEmpty() && !exists_) {
        encoding_ = Encoding::Utf16Le;
    } else {
        encoding_ = Encoding::Utf8;
        text = QString::fromUtf8(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = text.split(QLatin1Char('\n'));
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
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || IsComment(line) || section.isNull())
            continue;
        const QString key = LookupKey(section, line.left(eq));
        if (!values_.contains(key)) // the first occurrence wins
            values_.insert(key, line.mid(eq + 1));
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
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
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
    QStringList result;
    bool inside = false;
    for (const QString& line : std::as_const(lines_)) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            inside = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inside && eq > 0 && !IsComment(line))
            result.append(line.left(eq).trimmed());
    }
    return result;
}

int IniFile::FindSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = SectionName(lines_[i]);
        if (!name.isNull() && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (path_.isEmpty())
        throw IniWriteError("No settings file is open");
    ReloadIfChanged();
    // A line break inside a value would split it into a second, bogus line.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QStringList backup = lines_;

    const int start = FindSection(section);
    if (start < 0) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines_.append(key.trimmed() + QLatin1Char('=') + clean);
    } else {
        int end = start + 1;
        int lastKey = start;
        bool replaced = false;
        for (; end < lines_.size() && SectionName(lines_[end]).isNull(); ++end) {
            const QString& line = lines_[end];
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0 || IsComment(line))
                continue;
            lastKey = end;
            if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
                lines_[end] = line.left(eq) + QLatin1Char('=') + clean;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines_.insert(lastKey + 1, key.trimmed() + QLatin1Char('=') + clean);
    }
    try {
        Save();
    } catch (...) {
        lines_ = backup;
        throw;
    }
    Index();
}

void IniFile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void IniFile::Save() {
    const QFileInfo info(path_);
    // The owner's write bit, not access(): a read-only settings file stays read-only for root too.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw IniWriteError(QStringLiteral("Cannot write \"%1\": the file is read-only")
                                .arg(QDir::toNativeSeparators(path_))
                                .toStdString());
    QString text;
    for (const QString& line : std::as_const(lines_))
        text += line + QLatin1String("\r\n");
    QByteArray bytes;
    switch (encoding_) {
    case Encoding::Utf16Le:
        bytes = QByteArray("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        break;
    case Encoding::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    }
    QString error;
    if (!WriteFileAtomically(path_, bytes, &error))
        throw IniWriteError(error.toStdString());
    exists_ = true;
    const QFileInfo written(path_);
    stamp_ = written.lastModified();
    size_ = written.size();
}

void IniFile::Flush() {
    if (path_.isEmpty())
        return;
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
}
