// SPDX-License-Identifier: GPL-3.0-or-later
// IniDocument: the text of an INI file in memory, read from and turned back into its bytes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Sections and keys are matched without regard to case and surrounding blanks; the first
// occurrence of a key wins. Lines are kept as they were read, so that a change touches only the
// line of its key.
class IniDocument {
public:
    // How the bytes are read and written back. Windows1252 is the 8-bit code page used for a
    // file that is not valid UTF-8, so that every byte survives a rewrite. Unrecognised is a file
    // with NUL bytes that is not UTF-16LE: it reads as empty and cannot be written.
    enum class Encoding { Utf16Le, Utf8, Windows1252, Unrecognised };

    // A file that does not exist yet: no lines, written as UTF-16LE with a byte-order mark.
    IniDocument() = default;
    // The content of an existing file; an empty one stays plain UTF-8.
    static IniDocument FromBytes(const QByteArray& bytes);

    Encoding FileEncoding() const { return encoding_; }
    bool HasByteOrderMark() const { return bom_; }
    bool IsWritable() const { return encoding_ != Encoding::Unrecognised; }

    // False when the key is missing; the value is whole (callers cut it).
    bool Find(const QString& section, const QString& key, QString* value) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Replaces the key's value or adds the key (and its section). Line breaks and NUL in the
    // value become spaces, a broken surrogate half U+FFFD. Throws std::invalid_argument for a
    // name that would not read back as itself, std::logic_error when !IsWritable().
    void Set(const QString& section, const QString& key, const QString& value);

    // The file's bytes, CR LF after every line, in the document's own form where the next read
    // finds this very text in it; otherwise (a character the code page lacks, UTF-16LE that no
    // longer looks like it) in the same family with a byte-order mark, which it keeps from then.
    QByteArray ToBytes();

private:
    void Index();
    int FindSection(const QString& section) const;

    QStringList lines_;
    QHash<QString, QString> values_; // "section\nkey", trimmed and case-folded -> value
    Encoding encoding_ = Encoding::Utf16Le;
    bool bom_ = true;
};
