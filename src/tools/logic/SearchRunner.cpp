// SPDX-License-Identifier: GPL-3.0-or-later
// SearchRunner: the vocabulary search on a worker thread.
#include "SearchRunner.h"

#include "PinyinMatch.h"
#include "SpeechText.h"

#include <stdexcept>

// Chooses the mode for a query and runs the search on a worker thread. Start gives the worker its
// own store and a Shared block; the worker appends rows to Pending under the lock, and Collect,
// driven by the timer, takes them out, emits Hits and, once Done is set, Finished. A stop travels
// through the flag in Shared and the store's StopWork. One search must have ended in StopAndWait
// before the next replaces thread_, worker_ and shared_.
bool IsLatinQuery(const QString& text) {
    if (HoldsHan(text))
        return false;
    for (const QChar c : text) {
        // Latin letters, the marked vowels of pinyin among them.
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            return true;
    }
    return false;
}

// In Partial mode "hao3" becomes PinyinOrMeaning, while "123" holds no letter and stays Partial.
SearchMode EffectiveSearchMode(const QString& text, SearchMode chosen) {
    return chosen == SearchMode::Partial && IsLatinQuery(text) ? SearchMode::PinyinOrMeaning
                                                               : chosen;
}

SearchRunner::SearchRunner(VocabularyStore& store, QString key, QObject* parent)
    : QObject(parent), store_(store), key_(std::move(key)) {
    timer_.setInterval(BatchMs);
    connect(&timer_, &QTimer::timeout, this, &SearchRunner::Collect);
}

SearchRunner::~SearchRunner() {
    StopAndWait();
}

void SearchRunner::Stop() {
    if (shared_)
        shared_->Stop = true;
    if (worker_)
        worker_->StopWork();
}

// Ends the search silently: once the timer is stopped no Collect follows, so rows still in Pending
// are dropped with shared_. The wait must come before the resets, because a QThread may not be
// destroyed while it runs.
void SearchRunner::StopAndWait() {
    timer_.stop();
    Stop();
    if (thread_) {
        // StopWork is repeated: a search that was just starting may have missed the first one.
        while (!thread_->wait(10)) {
            if (worker_)
                worker_->StopWork();
        }
    }
    thread_.reset();
    worker_.reset();
    shared_.reset();
}

void SearchRunner::Start(const QString& text, SearchMode mode) {
    StopAndWait();
    // The store is set up before the thread starts, and the lambda captures copies instead of
    // this, so the worker does not touch the runner's members.
    auto worker = std::make_shared<VocabularyStore>(store_.DataFolder, key_);
    worker->ShippedFolder = store_.ShippedFolder;
    worker->SetMeaningLanguage(store_.MeaningLanguage());
    worker->VocabularyNames = store_.VocabularyNames;
    worker->VocabularyCount = store_.VocabularyCount;
    auto shared = std::make_shared<Shared>();
    worker_ = worker;
    shared_ = shared;

    thread_.reset(QThread::create([worker, shared, text, mode] {
        EntryTable table;
        qsizetype handed = 0;
        const auto hand = [&] {
            QMutexLocker lock(&shared->Lock);
            // Hands over just the rows added since the last call: with 30 handed and 42 in the
            // table, rows 30 to 41 go to Pending and Total becomes 42.
            shared->Pending.append(table.mid(handed));
            shared->Total = int(table.size());
            handed = table.size();
        };
        QString error;
        if (!shared->Stop) {
            try {
                const auto progress = [&](const QString&) {
                    if (shared->Stop)
                        worker->StopWork();
                    hand();
                };
                if (mode == SearchMode::PinyinOrMeaning) {
                    // Prepared once here, on the worker, which alone uses it.
                    const PinyinOrMeaningQuery query(text);
                    if (!query.IsEmpty())
                        worker->SearchEntries(
                            [&query](QStringView pinyin, QStringView explanation) {
                                return query.Matches(pinyin, explanation);
                            },
                            table, progress);
                } else {
                    worker->SearchWords(text, mode == SearchMode::Complete, table, progress);
                }
            } catch (const std::exception& e) {
                // An exception must not leave the thread's function, so its text travels to
                // Finished instead.
                error = QString::fromStdString(e.what());
            }
        }
        // The last rows go in before Done is set; a Collect that sees Done therefore has them too.
        hand();
        QMutexLocker lock(&shared->Lock);
        shared->Error = error;
        shared->Done = true;
    }));
    thread_->start();
    timer_.start();
}

void SearchRunner::Collect() {
    if (!shared_)
        return;
    EntryTable batch;
    int total = 0;
    bool done = false;
    QString error;
    {
        QMutexLocker lock(&shared_->Lock);
        // Swapping keeps the lock short, and the signals are emitted after it is released, so a
        // slow slot does not hold up the worker.
        batch.swap(shared_->Pending);
        total = shared_->Total;
        done = shared_->Done;
        error = shared_->Error;
    }
    if (!batch.isEmpty())
        emit Hits(batch, total);
    if (!done)
        return;
    // Read before shared_ is reset. Finished comes last, when the runner is idle again, so its
    // receiver can start another search.
    const bool stopped = shared_->Stop;
    timer_.stop();
    thread_->wait();
    thread_.reset();
    worker_.reset();
    shared_.reset();
    emit Finished(stopped, error);
}
