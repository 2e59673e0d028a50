// Writing and reading the review log as CSV.
#include "ReviewLogCsv.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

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
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n') {
                    ++line;
                }
                field += c;
            }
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

CsvReadResult ReviewLogFromCsv(const QByteArray& csv, const QString& defaultVocabulary) {
    CsvReadResult result;
    QByteArray bytes = csv;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    const std::vector<Record> records =
        ParseCsv(QString::fromUtf8(bytes), &result.Error, &result.ErrorLine);
    if (!result.Ok()) {
        return result;
    }
    if (records.empty()) {
        result.ErrorLine = 1;
        result.Error = QStringLiteral("header");
        return result;
    }
    QHash<QString, int> column;
    for (int i = 0; i < records.front().Fields.size(); ++i) {
        column.insert(records.front().Fields[i].trimmed().toLower(), i);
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
    const bool revlog = find({u"reviewed_at"}) < 0 && find({u"id"}) >= 0;
    const int vocabularyColumn = find({u"vocabulary"});
    const int wordColumn = find({u"word", u"front", u"sfld"});
    const int ratingColumn = revlog ? find({u"ease"}) : find({u"rating"});
    const int timeColumn = revlog ? find({u"id"}) : find({u"reviewed_at"});
    const int typeColumn = revlog ? find({u"type"}) : -1;
    const QString missing = wordColumn < 0 ? QStringLiteral("word")
                            : ratingColumn < 0
                                ? (revlog ? QStringLiteral("ease") : QStringLiteral("rating"))
                            : timeColumn < 0 ? QStringLiteral("reviewed_at")
                                             : QString();
    if (!missing.isEmpty() || (vocabularyColumn < 0 && defaultVocabulary.isEmpty())) {
        result.ErrorLine = 1;
        result.Error = missing.isEmpty() ? QStringLiteral("vocabulary") : missing;
        return result;
    }
    const auto fail = [&](const Record& r, const QString& what) {
        result.Entries.clear();
        result.Skipped = 0;
        result.ErrorLine = r.Line;
        result.Error = what;
        return result;
    };
    for (size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        const auto field = [&](int c) {
            return c >= 0 && c < r.Fields.size() ? r.Fields[c].trimmed() : QString();
        };
        bool ratingOk = false;
        bool timeOk = false;
        const int rating = field(ratingColumn).toInt(&ratingOk);
        const qint64 time = field(timeColumn).toLongLong(&timeOk);
        if (!timeOk || time < 0) {
            return fail(r, field(timeColumn));
        }
        if (revlog && ratingOk && rating == 0) {
            ++result.Skipped;
            continue;
        }
        if (revlog && typeColumn >= 0) {
            const int type = field(typeColumn).toInt();
            if (type == 4 || type == 5) {
                ++result.Skipped;
                continue;
            }
        }
        if (!ratingOk || !FsrsScheduler::IsRating(rating)) {
            return fail(r, field(ratingColumn));
        }
        const QString word = field(wordColumn);
        const QString vocabulary =
            vocabularyColumn >= 0 ? field(vocabularyColumn) : defaultVocabulary;
        if (word.isEmpty()) {
            return fail(r, QStringLiteral("word"));
        }
        if (vocabulary.isEmpty()) {
            return fail(r, QStringLiteral("vocabulary"));
        }
        result.Entries.push_back({vocabulary, word, rating, time});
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
                                const QString& defaultVocabulary) {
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
    result.Added = store.AddReviews(result.Read.Entries, &result.Error);
    return result;
}
