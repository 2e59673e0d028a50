// SPDX-License-Identifier: GPL-3.0-or-later
// ReviewLogCsv: the review log as a CSV file, written for moving the progress between
// machines and read back, or read from a flashcard program's review history (revlog).
#pragma once

#include "ProgressStore.h"

#include <QByteArray>
#include <QString>

#include <vector>

// "vocabulary,word,rating,reviewed_at" and one line per answer (RFC 4180 quoting), UTF-8
// with a byte-order mark, CR LF line ends.
QByteArray ReviewLogToCsv(const std::vector<ReviewEntry>& entries);

struct CsvReadResult {
    enum class Fault {
        None,
        Bad,       // a value that cannot be read, or a column missing
        TimeRange, // a time before 2006-01-01 or more than a day after now
        Conflict,  // a word rated twice in one millisecond, with two ratings
    };
    std::vector<ReviewEntry> Entries;
    int Skipped = 0;   // revlog lines that record no answer (ease 0: rescheduled by hand)
    int ErrorLine = 0; // 1-based line of the first bad line; 0 when the text was read whole
    QString Error;     // what is wrong there (a column name or the bad value)
    Fault Kind = Fault::None;
    bool Ok() const { return ErrorLine == 0 && Error.isEmpty(); }
};

// Reads either layout; columns are found by their header names, in any order and case:
// - this program's: vocabulary, word, rating (1 ... 4), reviewed_at (Unix ms, UTC);
// - a revlog: id (Unix ms of the answer), ease (1 ... 4; 0 rows are skipped, as are rows of
//   type 4 and 5, manual changes), and the word in a column named word, front or sfld.
// A layout without a vocabulary column puts every answer into `defaultVocabulary`.
// Nothing is returned from a text with a bad line: an import is all or nothing. Times are
// taken from 2006-01-01 up to a day after nowMs.
CsvReadResult ReviewLogFromCsv(const QByteArray& csv, const QString& defaultVocabulary,
                               qint64 nowMs);
CsvReadResult ReviewLogFromCsv(const QByteArray& csv, const QString& defaultVocabulary);

// The earliest answer an import takes: 2006-01-01 00:00 UTC.
constexpr qint64 EarliestReviewMs = 1136073600000;

// The whole review log of the store into `path` (written through QSaveFile).
ProgressError ExportReviewLog(ProgressStore& store, const QString& path);
// Reads `path` and adds its answers to the store, rebuilding the cards they touch.
struct CsvImportResult {
    CsvReadResult Read;
    int Added = 0;     // answers new to the log (those already there are skipped)
    int Conflicts = 0; // answers the log holds with another rating at the same millisecond
    bool Stopped = false;
    ProgressError Error;
};
// control: its stop flag ends the import with nothing added; its progress hears how far the
// adding has come.
CsvImportResult ImportReviewLog(ProgressStore& store, const QString& path,
                                const QString& defaultVocabulary,
                                ReviewImportControl* control = nullptr);
