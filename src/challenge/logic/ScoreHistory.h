// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreHistory: the score file score.hst: adding a record, reading it into the history's rows,
// their order, the chart's series and Reset.
#pragma once

#include "ChallengeFiles.h"
#include "ChallengeWords.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// "name#count#score#yyyy-mm-dd@hh:nn:ss", the time on the 24-hour clock.
QString ScoreRecordLine(const QString& vocabulary, int wordCount, int score, const QDateTime& when);
// Adds the record to the score file, which stays sorted ignoring case and without duplicates;
// a missing file is created. An unreadable file is left alone.
FileOutcome AddScoreRecord(const ChallengeFolder& folder, const QString& record);

// One row of the history list, as shown.
struct ScoreRow {
    QString Vocabulary;
    QString WordCount;
    QString Score;
    QString When; // "yyyy-mm-dd hh:nn:ss": the record's "@" shown as a blank
    bool operator==(const ScoreRow&) const = default;
};

// Fields missing from a line hand-edited short are empty; a vocabulary name holding "#" is
// taken whole, the last three fields being the word number, score and time.
ScoreRow ParseScoreLine(QStringView line);
// The rows of a score file's bytes in file order; blank lines give no row.
QList<ScoreRow> ParseScoreFile(QByteArrayView bytes);

// The score as a whole number; none when the field is not one.
std::optional<int> ScoreValue(const ScoreRow& row);
// Highest score first; equal scores keep their order, and scores that are not numbers come
// last, in their order.
void SortByScore(QList<ScoreRow>& rows);

struct ScorePoint {
    QDateTime When;
    int Score = 0;
    bool operator==(const ScorePoint&) const = default;
};
// The scores of one vocabulary at one word number, oldest first.
struct ScoreSeries {
    QString Vocabulary;
    int WordCount = 0;
    QList<ScorePoint> Points;
    bool operator==(const ScoreSeries&) const = default;
};
// One series per vocabulary and word number, ordered by name ignoring case, then word number.
// Rows whose word number, score or time cannot be read are left out of the chart.
QList<ScoreSeries> ScoreSeriesOf(const QList<ScoreRow>& rows);

// What the history window reads.
struct ScoreHistoryRead {
    bool Ok = true;
    QString Error;
    QList<ScoreRow> Rows; // sorted for the list
    int Unreadable = 0;   // lines of the file that cannot be shown (kept in the file)
};

class ScoreHistory {
public:
    explicit ScoreHistory(ChallengeFolder folder) : folder_(std::move(folder)) {}

    // Creates an empty score file (just the byte-order mark) when there is none.
    FileOutcome EnsureFile() const;
    ScoreHistoryRead Load() const;
    // Empties an existing score file to its byte-order mark (lines that cannot be shown go
    // too: the user asked for an empty history).
    FileOutcome Reset() const;

private:
    ChallengeFolder folder_;
};
