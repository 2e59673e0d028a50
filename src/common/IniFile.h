// IniFile: an INI file read and written the way the program's settings, release and language files
// need.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A write the file system refused; the message names the file.
class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    enum class Encoding { Utf16Le, Utf8Bom, Utf8 };

    // Longest value a read returns, in UTF-16 code units.
    static constexpr int MaxValueLength = 2047;

    IniFile() = default;
    explicit IniFile(const QString& path) { Open(path); }

    // Opening never fails: a missing or unreadable file reads as a file without sections.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return !path_.isEmpty(); }
    QString Path() const { return path_; }
    Encoding FileEncoding() const;

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // Decimal, or hexadecimal after "0x"; missing or unreadable gives defaultValue.
    int ReadInt(const QString& section, const QString& key, int defaultValue = -1) const;
    // Any number (non-zero is on) or True/False in any case; anything else gives defaultValue.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue = false) const;
    bool HasKey(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Each write replaces the file at once through a temporary file; throws IniWriteError.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Writes reach the disk when they are made; this only makes sure the data is synced.
    void Flush();

private:
    void ReloadIfChanged() const;
    void Parse(const QByteArray& bytes) const;
    void Index() const;
    void Save();
    int FindSection(const QString& section) const;

    QString path_;
    mutable QStringList lines_;
    mutable QHash<QString, QString> values_; // "section\nkey" in lower case -> value
    mutable Encoding encoding_ = Encoding::Utf16Le;
    mutable bool exists_ = false;
    mutable QDateTime stamp_;
    mutable qint64 size_ = -1;
};

// Parses an integer the way config.ini values are read: decimal, or hex after "0x"/"0X".
bool ParseIniInt(const QString& text, int* value);
