// DictDBLines: what the store's loading and its search share: the hex decoding of fields, the
// blank and trimmed views of a line, and the walk over a vocabulary file's lines.
#pragma once

#include "DictDB.h"
#include "VocabularyLineReader.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace DictDBLines {

// Not HexDigitValue: the file format reads only upper-case digits, anything else as 0.
int UpperHexDigit(char16_t c);
// An empty line, or one of blanks only, cannot be an entry (an editor may leave one at the end
// of a file).
bool IsBlank(QStringView line);
QStringView TrimmedView(QStringView s);
// Decodes n hex digits, four a character with the low byte first, into out, whose storage is
// reused; empty unless n is a whole number of characters.
void DecodeHex(const char* begin, qsizetype n, QString& out);
// The same for the stretch between begin and end, trimmed first.
void DecodeTrimmedInto(const char* begin, const char* end, QString& out);

} // namespace DictDBLines

// Calls onLine(entry number, line) for every line that is not blank, until it answers other
// than Ok or the work is stopped (Busy cleared); a damaged line ends the walk with its error.
template <typename OnLine> LoadResult TDictDB::ReadLines(const QString& path, OnLine&& onLine) {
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
            if (DictDBLines::IsBlank(line))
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
