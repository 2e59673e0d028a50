// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the review log as CSV.
#include "ReviewLogCsv.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace {

QString Quoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r')) {
        return field;
    }
    QString out = field;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Splits CSV text into records of fields (RFC 4180: quoted fields may hold commas, quotes
// doubled, and line breaks). Each record remembers the line it starts on.
struct Record {
    int Line = 0;
    QStringList Fields;
};

// One character inside quotes, at i: a doubled quote is one quote, a lone one ends the
// quotes, a line break belongs to the field. Returns the index of the last character taken.
qsizetype TakeQuoted(const QString& text, qsizetype i, QString& field, bool& quoted, int& line) {
    const QChar c = text[i];
    if (c != u'"') {
        if (c == u'\n') {
            ++line;
        }
        field += c;
        return i;
    }
    if (i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        return i + 1;
    }
    quoted = false;
    return i;
}

std::vector<Record> ParseCsv(const QString& text, QString* error, int* errorLine) {
    std::vector<Record> records;
    Record current{1, {}};
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    const auto endField = [&] {
        current.Fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        const bool blank = current.Fields.size() == 1 && current.Fields.front().isEmpty();
        if (!blank) {
            records.push_back(current);
        }
        current = Record{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            i = TakeQuoted(text, i, field, quoted, line);
            continue;
        }
        if (c == u'"' && !fieldStarted && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the \n ends the record
        } else if (c == u'\n' || c == u'\r') {
            ++line;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("\"");
        *errorLine = current.Line;
        return {};
    }
    endRecord();
    return records;
}

} // namespace

QByteArray ReviewLogToCsv(const std::vector<ReviewEntry>& entries) {
    QString text = QStringLiteral("vocabulary,word,rating,reviewed_at\r\n");
    for (const ReviewEntry& e : entries) {
        text += Quoted(e.Vocabulary) + u',' + Quoted(e.Word) + u',' + QString::number(e.Rating) +
                u',' + QString::number(e.ReviewedAt) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace {

// Where the fields are: a review log of this program, or a revlog export of a flashcard
// program (id, ease, type), whose words come from its note's front or sort field.
struct CsvColumns {
    bool Revlog = false;
    int Vocabulary = -1, Word = -1, Rating = -1, Time = -1, Type = -1;
    QString Missing; // the first column needed that the header lacks
};

CsvColumns ColumnsOf(const QStringList& header) {
    QHash<QString, int> column;
    for (int i = 0; i < header.size(); ++i) {
        column.insert(header[i].trimmed().toLower(), i);
    }
    const auto find = [&](std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            const auto it = column.constFind(QString::fromUtf16(name));
            if (it != column.constEnd()) {
                return *it;
            }
        }
        return -1;
    };
    CsvColumns c;
    c.Revlog = find({u"reviewed_at"}) < 0 && find({u"id"}) >= 0;
    c.Vocabulary = find({u"vocabulary"});
    c.Word = find({u"word", u"front", u"sfld"});
    c.Rating = c.Revlog ? find({u"ease"}) : find({u"rating"});
    c.Time = c.Revlog ? find({u"id"}) : find({u"reviewed_at"});
    c.Type = c.Revlog ? find({u"type"}) : -1;
    c.Missing = c.Word < 0     ? QStringLiteral("word")
                : c.Rating < 0 ? (c.Revlog ? QStringLiteral("ease") : QStringLiteral("rating"))
                : c.Time < 0   ? QStringLiteral("reviewed_at")
                               : QString();
    return c;
}

// One record's entry; or Skip for what a revlog holds that is no review (a rating of 0, a
// manual or rescheduled entry); or else the text at fault.
struct RecordRead {
    std::optional<ReviewEntry> Entry;
    bool Skip = false;
    QString Fault;
    CsvReadResult::Fault Kind = CsvReadResult::Fault::Bad;
};

RecordRead ReadRecord(const Record& r, const CsvColumns& c, const QString& defaultVocabulary,
                      qint64 latestMs) {
    // A mark U+FEFF at a field's start is dropped, as the database drops it when the text is
    // stored: otherwise "\uFEFFword" and "word" would be two words here and one there.
    const auto field = [&](int column) {
        QString text = column >= 0 && column < r.Fields.size() ? r.Fields[column] : QString();
        for (text = text.trimmed(); text.startsWith(QChar(0xFEFF)); text = text.trimmed())
            text.remove(0, 1);
        return text;
    };
    bool ratingOk = false;
    bool timeOk = false;
    const int rating = field(c.Rating).toInt(&ratingOk);
    const qint64 time = field(c.Time).toLongLong(&timeOk);
    if (!timeOk) {
        return {std::nullopt, false, field(c.Time)};
    }
    if (time < EarliestReviewMs || time > latestMs) {
        return {std::nullopt, false, field(c.Time), CsvReadResult::Fault::TimeRange};
    }
    if (c.Revlog && ratingOk && rating == 0) {
        return {std::nullopt, true, {}};
    }
    if (c.Revlog && c.Type >= 0) {
        const int type = field(c.Type).toInt();
        if (type == 4 || type == 5) {
            return {std::nullopt, true, {}};
        }
    }
    if (!ratingOk || !FsrsScheduler::IsRating(rating)) {
        return {std::nullopt, false, field(c.Rating)};
    }
    const QString word = field(c.Word);
    const QString vocabulary = c.Vocabulary >= 0 ? field(c.Vocabulary) : defaultVocabulary;
    if (word.isEmpty()) {
        return {std::nullopt, false, QStringLiteral("word")};
    }
    if (vocabulary.isEmpty()) {
        return {std::nullopt, false, QStringLiteral("vocabulary")};
    }
    return {ReviewEntry{vocabulary, word, rating, time}, false, {}};
}

} // namespace

CsvReadResult ReviewLogFromCsv(const QByteArray& csv, const QString& defaultVocabulary) {
    return ReviewLogFromCsv(csv, defaultVocabulary, QDateTime::currentMSecsSinceEpoch());
}

namespace {
// The entry that rates a word again in the same millisecond with another rating (the one
// latest in the file of the first such pair), or -1. Sorting indices keeps the memory to a
// few bytes an entry.
qsizetype FirstConflict(const std::vector<ReviewEntry>& entries, const std::vector<int>& lines) {
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto key = [&](size_t i) {
        return std::tie(entries[i].Vocabulary, entries[i].Word, entries[i].ReviewedAt, lines[i]);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    qsizetype found = -1;
    for (size_t k = 1; k < order.size(); ++k) {
        const ReviewEntry& a = entries[order[k - 1]];
        const ReviewEntry& b = entries[order[k]];
        if (a.ReviewedAt == b.ReviewedAt && a.Rating != b.Rating && a.Word == b.Word &&
            a.Vocabulary == b.Vocabulary && (found < 0 || lines[order[k]] < lines[size_t(found)]))
            found = qsizetype(order[k]);
    }
    return found;
}

// Fails the read at a record: nothing of the file is taken.
void FailAt(CsvReadResult& result, int line, QString text, CsvReadResult::Fault kind) {
    result.Entries.clear();
    result.Skipped = 0;
    result.ErrorLine = line;
    result.Error = std::move(text);
    result.Kind = kind;
}
} // namespace

CsvReadResult ReviewLogFromCsv(const QByteArray& csv, const QString& defaultVocabulary,
                               qint64 nowMs) {
    CsvReadResult result;
    const qint64 latestMs = nowMs > std::numeric_limits<qint64>::max() - FsrsScheduler::DayMs
                                ? std::numeric_limits<qint64>::max()
                                : nowMs + FsrsScheduler::DayMs;
    QByteArray bytes = csv;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    const std::vector<Record> records =
        ParseCsv(QString::fromUtf8(bytes), &result.Error, &result.ErrorLine);
    if (!result.Ok()) {
        result.Kind = CsvReadResult::Fault::Bad;
        return result;
    }
    if (records.empty()) {
        result.Kind = CsvReadResult::Fault::Bad;
        result.ErrorLine = 1;
        result.Error = QStringLiteral("header");
        return result;
    }
    const CsvColumns columns = ColumnsOf(records.front().Fields);
    if (!columns.Missing.isEmpty() || (columns.Vocabulary < 0 && defaultVocabulary.isEmpty())) {
        FailAt(result, 1,
               columns.Missing.isEmpty() ? QStringLiteral("vocabulary") : columns.Missing,
               CsvReadResult::Fault::Bad);
        return result;
    }
    std::vector<int> lines; // each entry's line
    for (size_t i = 1; i < records.size(); ++i) {
        const RecordRead read = ReadRecord(records[i], columns, defaultVocabulary, latestMs);
        if (read.Skip) {
            ++result.Skipped;
        } else if (!read.Entry) {
            FailAt(result, records[i].Line, read.Fault, read.Kind);
            return result;
        } else {
            result.Entries.push_back(*read.Entry);
            lines.push_back(records[i].Line);
        }
    }
    if (const qsizetype at = FirstConflict(result.Entries, lines); at >= 0) {
        FailAt(result, lines[size_t(at)], QString::number(result.Entries[size_t(at)].ReviewedAt),
               CsvReadResult::Fault::Conflict);
    }
    return result;
}

ProgressError ExportReviewLog(ProgressStore& store, const QString& path) {
    ProgressError error;
    const std::vector<ReviewEntry> entries = store.ReviewLog(&error);
    if (error) {
        return error;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {ProgressError::Code::Failed, file.errorString()};
    }
    file.write(ReviewLogToCsv(entries));
    if (!file.commit()) {
        return {ProgressError::Code::Failed, file.errorString()};
    }
    return {};
}

CsvImportResult ImportReviewLog(ProgressStore& store, const QString& path,
                                const QString& defaultVocabulary, ReviewImportControl* control) {
    CsvImportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = {ProgressError::Code::Failed, file.errorString()};
        return result;
    }
    result.Read = ReviewLogFromCsv(file.readAll(), defaultVocabulary);
    if (!result.Read.Ok()) {
        result.Error = {ProgressError::Code::BadInput,
                        QStringLiteral("%1: %2").arg(result.Read.ErrorLine).arg(result.Read.Error)};
        return result;
    }
    ReviewImportControl none;
    ReviewImportControl& told = control ? *control : none;
    result.Added = store.AddReviews(result.Read.Entries, &result.Error, &told);
    result.Conflicts = told.Conflicts;
    result.Stopped = told.Stopped;
    return result;
}
