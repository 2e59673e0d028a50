// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreHistory: score records, the history's rows and order, the chart's series and Reset.
#include "ScoreHistory.h"

#include "TextTools.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Writes, reads, sorts and groups the records of the score file. A record is one line of text with
// "#" between its fields; read back it becomes a ScoreRow of plain strings, so hand-edited text
// can still be listed, and numbers are parsed where sorting or the chart needs them. The functions
// that touch the file go through ChallengeFolder and hand its error text on in their result.
QString TwoDigits(int n) {
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

// The key that orders the chart's series.
struct SeriesKey {
    QString Vocabulary;
    int WordCount;
    bool operator<(const SeriesKey& other) const {
        const int byName = QString::compare(Vocabulary, other.Vocabulary, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        // Names that differ in case alone, such as "Food" and "food", are equal above. std::map
        // merges keys when neither is less, so this exact comparison is what keeps them as two
        // neighbouring series.
        if (Vocabulary != other.Vocabulary)
            return Vocabulary < other.Vocabulary;
        return WordCount < other.WordCount;
    }
};

QList<ScoreRow> RowsOf(const QStringList& lines) {
    QList<ScoreRow> rows;
    for (const QString& line : lines) {
        if (!Trimmed(line).isEmpty())
            rows.append(ParseScoreLine(line));
    }
    return rows;
}

// Gives none for empty text, for "7.5" and for a number too large for int, as toInt fails on each.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = Trimmed(text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString ScoreRecordLine(const QString& vocabulary, int wordCount, int score,
                        const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    // The fixed widths matter, as ScoreSeriesOf reads the stamp back with a fixed pattern: 7 March
    // 2024, 9:05:03 becomes "2024-03-07@09:05:03".
    const QString stamp =
        u"%1-%2-%3@%4:%5:%6"_s.arg(date.year(), 4, 10, QLatin1Char('0'))
            .arg(TwoDigits(date.month()), TwoDigits(date.day()), TwoDigits(time.hour()),
                 TwoDigits(time.minute()), TwoDigits(time.second()));
    return QStringList{vocabulary, QString::number(wordCount), QString::number(score), stamp}.join(
        u'#');
}

FileOutcome AddScoreRecord(const ChallengeFolder& folder, const QString& record) {
    const QString path = folder.ScorePath();
    const LinesRead read = folder.Read(path);
    if (!read.Ok)
        return {false, read.Error};
    QStringList lines = SortedUnique(read.Lines);
    AddSortedUnique(lines, record);
    FileOutcome outcome;
    // Hands the unreadable lines back to be kept; Reset passes none.
    outcome.Ok = folder.Write(path, lines, &outcome.Error, read.Unreadable);
    return outcome;
}

ScoreRow ParseScoreLine(QStringView line) {
    QList<QStringView> fields = line.split(u'#');
    if (fields.size() > 4) {
        // For "a#b#10#80#t" the name ends with field 1, at offset 3, so field 0 becomes "a#b" once
        // the surplus field is removed. The offset has to be taken before the removal shifts the
        // fields.
        const qsizetype nameEnd = fields[fields.size() - 4].end() - line.begin();
        fields.remove(0, fields.size() - 4);
        fields[0] = line.first(nameEnd);
    }
    ScoreRow row;
    // value() yields an empty view past the end of the list, so a short line needs no check here.
    row.Vocabulary = fields.value(0).toString();
    row.WordCount = fields.value(1).toString();
    row.Score = fields.value(2).toString();
    row.When = fields.value(3).toString().replace(u'@', u' ');
    return row;
}

QList<ScoreRow> ParseScoreFile(QByteArrayView bytes) {
    return RowsOf(DecodeLines(bytes));
}

std::optional<int> ScoreValue(const ScoreRow& row) {
    return WholeNumber(row.Score);
}

void SortByScore(QList<ScoreRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const ScoreRow& a, const ScoreRow& b) {
        const std::optional<int> x = ScoreValue(a);
        const std::optional<int> y = ScoreValue(b);
        // Without a number in b, a goes first just when it has one; two rows without numbers count
        // as equal, which keeps this a valid ordering. Scores 80, x, 90 end as 90, 80, x.
        if (!y)
            return x.has_value();
        return x && *x > *y;
    });
}

QList<ScoreSeries> ScoreSeriesOf(const QList<ScoreRow>& rows) {
    std::map<SeriesKey, QList<ScorePoint>> byKey;
    for (const ScoreRow& row : rows) {
        const std::optional<int> wordCount = WholeNumber(row.WordCount);
        const std::optional<int> score = ScoreValue(row);
        const QDateTime when = QDateTime::fromString(Trimmed(row.When), u"yyyy-MM-dd HH:mm:ss"_s);
        if (!wordCount || !score || !when.isValid())
            continue;
        byKey[{row.Vocabulary, *wordCount}].append({when, *score});
    }
    QList<ScoreSeries> series;
    // The map hands out its keys in SeriesKey order, so the series need no sort of their own;
    // points of equal time keep the order of the rows.
    for (auto& [key, points] : byKey) {
        std::stable_sort(points.begin(), points.end(),
                         [](const ScorePoint& a, const ScorePoint& b) { return a.When < b.When; });
        series.append({key.Vocabulary, key.WordCount, std::move(points)});
    }
    return series;
}

FileOutcome ScoreHistory::EnsureFile() const {
    const QString path = folder_.ScorePath();
    if (QFileInfo::exists(path))
        return {};
    FileOutcome outcome;
    outcome.Ok = folder_.Write(path, {}, &outcome.Error);
    return outcome;
}

ScoreHistoryRead ScoreHistory::Load() const {
    ScoreHistoryRead history;
    const QString path = folder_.ScorePath();
    const LinesRead read = folder_.Read(path);
    if (!read.Ok) {
        history.Ok = false;
        history.Error = read.Error;
        return history;
    }
    history.Rows = RowsOf(read.Lines);
    history.Unreadable = static_cast<int>(read.Unreadable.size());
    SortByScore(history.Rows);
    return history;
}

FileOutcome ScoreHistory::Reset() const {
    const QString path = folder_.ScorePath();
    // A missing file already means an empty history, so none is created.
    if (!QFileInfo::exists(path))
        return {};
    FileOutcome outcome;
    outcome.Ok = folder_.Write(path, {}, &outcome.Error);
    return outcome;
}
