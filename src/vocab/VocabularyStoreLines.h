// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyStoreLines: what the store's loading and its search share: the hex decoding of fields,
// the blank and trimmed views of a line, and the walk over a vocabulary file's lines.
#pragma once

#include "VocabularyLineReader.h"
#include "VocabularyStore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <exception>

namespace VocabularyStoreLines {

// Not HexDigitValue: the file format reads only upper-case digits, anything else as 0.
// Inline, as everything here: the load and the search call these for every field of every line.
inline int UpperHexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0; // only upper-case digits count; anything else reads as 0
}

// An empty line, or one of blanks only, cannot be an entry (an editor may leave one at the end
// of a file).
inline bool IsBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

inline QStringView TrimmedView(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() <= 32)
        ++from;
    while (to > from && s[to - 1].unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

// Four hex digits a character, the low byte first.
inline void DecodeHexTo(const char* hex, qsizetype chars, char16_t* out) {
    for (qsizetype i = 0; i < chars * 4; i += 4) {
        const auto d = [&](qsizetype k) {
            return UpperHexDigit(static_cast<unsigned char>(hex[i + k]));
        };
        *out++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
}

inline void Trim(const char*& begin, const char*& end) {
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
}

// n digits into out, whose storage is reused; empty unless n is a whole number of characters.
inline void DecodeHex(const char* begin, qsizetype n, QString& out) {
    out.resize(n % 4 == 0 ? n / 4 : 0);
    DecodeHexTo(begin, out.size(), reinterpret_cast<char16_t*>(out.data()));
}

// The same for the stretch between begin and end, trimmed first.
inline void DecodeTrimmedInto(const char* begin, const char* end, QString& out) {
    Trim(begin, end);
    DecodeHex(begin, end > begin ? end - begin : 0, out);
}

inline QString DecodeTrimmed(const char* begin, const char* end) {
    Trim(begin, end);
    const qsizetype n = end - begin;
    if (n % 4 != 0)
        return QString();
    // Of the exact size: a vocabulary's lists hold millions of these.
    QString out(n / 4, Qt::Uninitialized);
    DecodeHexTo(begin, out.size(), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace VocabularyStoreLines

// Calls onLine(entry number, line) for every line that is not blank, until it answers other
// than Ok or the work is stopped (Busy cleared); a damaged line ends the walk with its error.
template <typename OnLine>
LoadResult VocabularyStore::ReadLines(const QString& path, OnLine&& onLine) {
    using namespace Qt::StringLiterals;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {LoadStatus::Unreadable, u"Cannot open \"%1\": %2"_s.arg(
                                            QDir::toNativeSeparators(path), file.errorString())};
    VocabularyLineReader reader(file);
    QStringView line;
    int lineNumber = 0; // in the file, for messages
    int entry = 0;      // blank lines are not counted
    try {
        while (reader.Next(line)) {
            ++lineNumber;
            if (VocabularyStoreLines::IsBlank(line))
                continue;
            const LoadStatus status = onLine(++entry, line);
            if (status != LoadStatus::Ok)
                return {status, QString()};
            if (!Busy)
                return {LoadStatus::Stopped, QString()};
        }
    } catch (const std::exception& e) {
        return {LoadStatus::Damaged, u"\"%1\", line %2: %3"_s.arg(QDir::toNativeSeparators(path))
                                         .arg(lineNumber)
                                         .arg(QString::fromUtf8(e.what()))};
    }
    if (reader.Failed())
        return {LoadStatus::Unreadable, u"Cannot read \"%1\": %2"_s.arg(
                                            QDir::toNativeSeparators(path), reader.ErrorString())};
    return {};
}
