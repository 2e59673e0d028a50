// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressStore: the learner's answers and the cards computed from them, kept in
// data/progress.sqlite (SQLite in WAL mode, one transaction per answer).
#pragma once

#include "FsrsScheduler.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Why the store could not do what it was asked. The caller shows it and goes on without the
// store (the bar plays as it does without one); the file itself is never replaced.
struct ProgressError {
    enum class Code {
        None,
        Damaged,      // not a database, or a damaged one: the file is left as it is
        Locked,       // another program holds the database (busy past the short time-out)
        ReadOnly,     // the file or its folder cannot be written
        Incompatible, // a database of another program, or of a newer Lingtide
        BadInput,     // a rating outside 1 ... 4, an empty word, an unreadable import
        Failed,       // any other failure of SQLite or of the file system
    };
    Code Kind = Code::None;
    QString Detail; // SQLite's or the file system's own text, for the message's details
    explicit operator bool() const { return Kind != Code::None; }
};

// One answer as the review log holds it.
struct ReviewEntry {
    QString Vocabulary;
    QString Word;
    int Rating = 0;        // 1 Again ... 4 Easy
    qint64 ReviewedAt = 0; // Unix milliseconds, UTC
    bool operator==(const ReviewEntry&) const = default;
};

// What an import of answers is told from outside and tells back.
struct ReviewImportControl {
    const std::atomic<bool>* Stop = nullptr;               // set from any thread: nothing is added
    std::function<void(qint64 done, qint64 all)> Progress; // now and then while adding
    int Conflicts = 0;    // answers the log holds with another rating at the same millisecond
    bool Stopped = false; // the import ended on Stop
};

// One vocabulary's cards: every word answered at least once, and those learned.
struct VocabularyProgress {
    QString Vocabulary;
    int Studied = 0;
    int Learned = 0;
    bool operator==(const VocabularyProgress&) const = default;
};

// The figures of a progress window, each defined once here (docs/spaced-repetition.md and the
// window's tool tips say the same). Days are the local days of the time zone.
struct ProgressStats {
    static constexpr int Days = 30;
    int DueNow = 0;       // cards due at or before now, overdue ones included
    int DueToday = 0;     // cards due before the end of today: DueForecast[0]
    int NewToday = 0;     // words answered for the first time today, from any window
    int ReviewsToday = 0; // answers given today, every rating: ReviewsPerDay.back()
    int Learned = 0;      // cards in the Review state
    std::vector<VocabularyProgress> PerVocabulary; // by name
    int RetentionReviews = 0;            // answers to cards in Review over the last 30 days...
    int RetentionPassed = 0;             // ...and how many of them were not Again
    std::optional<double> TrueRetention; // Passed / Reviews, absent without reviews
    std::vector<int> ReviewsPerDay;      // the last 30 days, oldest first, today last
    std::vector<int> DueForecast;        // today (overdue included) and the 29 days after
};

// The result of Open: a store, or the reason there is none.
class ProgressStore;
struct ProgressOpenResult {
    std::unique_ptr<ProgressStore> Store;
    ProgressError Error;
};

// The result of an answer: the card as it now stands, or the reason nothing was recorded.
struct AnswerResult {
    FsrsCard Card;
    ProgressError Error;
};

// Used from the thread that opened it (Qt SQL connections belong to their thread).
class ProgressStore {
public:
    static constexpr int BusyTimeoutMs = 200; // start-up never waits longer for a lock
    static constexpr int SchemaVersion = 1;

    // Opens the database, creating it and its tables when the file does not exist (or is
    // empty). Cheap: it reads the schema only, never scans the tables. A damaged, locked,
    // read-only or foreign file gives an error and is left untouched.
    static ProgressOpenResult Open(const QString& path, FsrsScheduler scheduler = FsrsScheduler());
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Records one answer and the card it leads to in one transaction. The answer keeps its
    // time: one before the word's last answer (a clock set back, an imported answer of later
    // today) takes its place in the log and the card is replayed from the log; one in the
    // same millisecond as another answer of the word is moved a millisecond on.
    AnswerResult Answer(const QString& vocabulary, const QString& word, int rating, qint64 nowMs);

    // The card of one word; a New card when the word has never been answered.
    std::optional<FsrsCard> Card(const QString& vocabulary, const QString& word,
                                 ProgressError* error = nullptr);
    // Every card of one vocabulary, keyed by word, for the Learn order.
    std::vector<std::pair<QString, FsrsCard>> Cards(const QString& vocabulary,
                                                    ProgressError* error = nullptr);
    // First-answer times of the vocabulary's cards (for the new words per day).
    std::vector<qint64> FirstReviews(const QString& vocabulary, ProgressError* error = nullptr);

    // Every figure of the progress window at `nowMs`, from one read of the cards and the log.
    ProgressStats Stats(qint64 nowMs, ProgressError* error = nullptr);

    // The whole review log, oldest first.
    std::vector<ReviewEntry> ReviewLog(ProgressError* error = nullptr);
    // Adds answers (an import) in one transaction: entries already in the log are skipped,
    // and the cards of every word touched are rebuilt by replaying its whole log through
    // the scheduler. Returns the number of entries added.
    int AddReviews(const std::vector<ReviewEntry>& entries, ProgressError* error = nullptr,
                   ReviewImportControl* control = nullptr);

    const FsrsScheduler& Scheduler() const { return scheduler_; }
    // The retention the next answers are scheduled for; the cards already due keep their times.
    void SetDesiredRetention(double retention);
    QString Path() const { return path_; }

    // Progress kept in step through a folder (ProgressSync): while queueing is on, each answer
    // also goes into the sync outbox inside its own transaction, and `answered` hears of it
    // after the commit. Off again with false and an empty function.
    void SetSyncHook(bool queue, std::function<void(const ReviewEntry&)> answered);

private:
    friend class ProgressSyncTables;
    ProgressStore(QString path, QString connection, FsrsScheduler scheduler);
    ProgressError Prepare(bool fresh);
    ProgressError RebuildCard(const QString& vocabulary, const QString& word);
    std::optional<FsrsCard> WriteAnswer(const ReviewEntry& entry, CardState before,
                                        const FsrsCard& next, qint64 firstReview, bool inOrder,
                                        ProgressError* error);
    bool FreeTime(const QString& vocabulary, const QString& word, qint64& atMs,
                  ProgressError* error);

    QString path_;
    QString connection_;
    QSqlDatabase db_;
    FsrsScheduler scheduler_;
    bool syncQueue_ = false;
    std::function<void(const ReviewEntry&)> answered_;
};

// Local midnight at the start of the day holding `nowMs`, in Unix milliseconds.
qint64 LocalDayStartMs(qint64 nowMs);
