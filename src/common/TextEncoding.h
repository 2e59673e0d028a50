// SPDX-License-Identifier: GPL-3.0-or-later
// TextEncoding: text files in the ten encodings the translation and conversion windows offer.
#pragma once

#include <QByteArray>
#include <QString>

class TextEncoding {
public:
    TextEncoding() = default;
    // name: an ICU converter name such as "UTF-8" or "windows-936".
    explicit TextEncoding(const char* name) : name_(name) {}

    QByteArray Name() const { return name_; }
    bool IsValid() const;
    bool operator==(const TextEncoding& other) const { return name_ == other.name_; }

    // Without byte-order mark; characters the encoding lacks become its substitute character.
    QByteArray Encode(const QString& text) const;
    // A byte-order mark of the encoding at the start is dropped.
    QString Decode(const QByteArray& bytes) const;

private:
    QByteArray name_;
};

// The encoding of list index 0 ... 9 (indexes 0 and 1 are both UTF-16 little-endian);
// any other index gives the fallback.
TextEncoding EncodingByIndex(int index, const TextEncoding& fallback);
