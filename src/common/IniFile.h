// SPDX-License-Identifier: GPL-3.0-or-later
// IniFile: an INI file read and written the way the program's settings, release and language files
// need.
#pragma once

#include "IniDocument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A write the file system refused, or a file this class will not rewrite; the message names the
// file and gives the reason.
class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    using Encoding = IniDocument::Encoding;

    // Longest value a read returns, in UTF-16 code units.
    static constexpr int MaxValueLength = 2047;
    // A larger file is not read (no settings or language file comes near it).
    static constexpr qint64 MaxFileBytes = 1 << 20;

    // Why a file that is there is not used: it reads as a file without sections and is never
    // written.
    enum class Refusal { None, NotAFile, Unreadable, TooLarge };

    // Holds the writes made while it lives and writes the file once, at Commit(). Reads see the
    // held values meanwhile. Without a successful Commit() the held writes are undone and the
    // file stays as it was. One batch at a time per file.
    class Batch {
    public:
        explicit Batch(IniFile& file);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Throws IniWriteError; the file and the values read then stay as before the batch.
        void Commit();

    private:
        void Detach();
        IniFile& file_;
        IniDocument backup_;
    };

    IniFile() = default;
    explicit IniFile(const QString& path) { Open(path); }
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Opening never fails: a missing file, or one refused (Refused() says why), reads as a
    // file without sections.
    void Open(const QString& path);
    Refusal Refused() const;
    void Close();
    QString Path() const { return path_; }
    Encoding FileEncoding() const;
    bool HasByteOrderMark() const;

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // Decimal, or hexadecimal after "0x"; missing or unreadable gives defaultValue.
    int ReadInt(const QString& section, const QString& key, int defaultValue = -1) const;
    // Any number (non-zero is on) or True/False in any case; anything else gives defaultValue.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue = false) const;
    bool HasKey(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Outside a batch each write replaces the file at once through a temporary file. Throws
    // IniWriteError when the file cannot be written, and std::invalid_argument for a section or
    // key name that could not be read back as itself (empty, a line break, "=" in a key ...).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Writes are synced to disk when they are made; this syncs once more for callers that ask.
    void Flush();

private:
    void ReloadIfChanged() const;
    void Save();
    QString Named(const QString& what) const;

    QString path_;
    mutable IniDocument doc_;
    mutable bool exists_ = false;
    mutable QDateTime stamp_;
    mutable qint64 size_ = -1;
    mutable Refusal refusal_ = Refusal::None;
    Batch* batch_ = nullptr;
    bool pending_ = false; // the open batch holds writes not yet in the file
};

// Parses an integer the way config.ini values are read: decimal, or hex after "0x"/"0X".
bool ParseIniInt(const QString& text, int* value);

// A value as IniFile::ReadString reads it, from an INI text held in memory (an answer from
// the network is read where it arrived, never through a file); defaultValue when missing.
QString ReadIniString(const IniDocument& doc, const QString& section, const QString& key,
                      const QString& defaultValue = QString());
