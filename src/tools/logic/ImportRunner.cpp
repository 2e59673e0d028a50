// SPDX-License-Identifier: GPL-3.0-or-later
// ImportRunner: the editor's Import on a worker thread.
#include "ImportRunner.h"

#include "CedictDictionary.h"
#include "FrequentSplit.h"
#include "OfflineSource.h"
#include "TranslatedMeanings.h"
#include "WordFrequency.h"

#include <QCoreApplication>
#include <QFile>

namespace {
// Pinyin from the store, its words chosen by how common they are where the frequency table is
// there; meanings from the dictionary behind it.
RowFiller StoreFiller(VocabularyStore& worker) {
    RowFiller filler;
    // The store is held by reference, so the filler must not outlive it; the jobs below use it
    // only while the worker's lambda keeps the store alive.
    filler.PinyinOf = [&worker](const QString& word) { return worker.PinyinOf(word); };
    std::shared_ptr<CedictDictionary> dictionary = worker.Dictionary();
    // Shared, because the function that captures it must be copyable and still needs the table
    // after StoreFiller has returned.
    auto frequency = std::make_shared<WordFrequency>(
        WordFrequency::PathBeside(dictionary ? dictionary->Path() : QString()));
    if (dictionary && frequency->IsAvailable()) {
        filler.PinyinOf = [&worker, dictionary, frequency](const QString& word) {
            // A word counts as known when the dictionary has a reading for it. Both lambdas borrow
            // from this call, which is enough as SplitByFrequency uses them only while it runs.
            const auto isWord = [&](QStringView w) { return !dictionary->ReadingOf(w).isEmpty(); };
            const auto rankOf = [&](const QString& w) { return frequency->RankOf(w); };
            return worker.PinyinOf(SplitByFrequency(word, isWord, rankOf));
        };
    }
    if (!dictionary)
        return filler;
    // In the meaning language first (CFDICT for French), English where it lacks the word.
    std::shared_ptr<CedictDictionary> translated = worker.MeaningDictionary();
    // Holds its own shares of both dictionaries, so they stay open as long as the filler does.
    filler.MeaningOf = [dictionary, translated](const QString& word) {
        if (translated) {
            const QString meaning =
                TranslatedMeaningOf(*translated, *dictionary, word, OfflineMeaningChars);
            if (!meaning.isEmpty())
                return meaning;
        }
        return DictionaryMeaningOf(*dictionary, word);
    };
    return filler;
}
} // namespace

ImportRunner::ImportRunner(QString folder, QString dictionaryPath, QString progressPrefix,
                           QObject* parent)
    : QObject(parent), folder_(std::move(folder)), dictionaryPath_(std::move(dictionaryPath)),
      prefix_(std::move(progressPrefix)) {
    // The worker emits no signals; it writes into Shared, and Poll picks that up every 50 ms on
    // the runner's side.
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ImportRunner::Poll);
}

ImportRunner::~ImportRunner() {
    Cancel();
}

// Does nothing harmful when no import runs, so the destructor and Launch call it without asking
// first.
void ImportRunner::Cancel() {
    timer_.stop();
    // Two ways to stop: StopWork reaches the store, while the Stop flag is for the readers that
    // take it and for the load callback in Start.
    if (worker_)
        worker_->StopWork();
    if (shared_)
        shared_->Stop = true;
    // Never waited for here: the worker is told to stop and left to end on its own, its
    // results dropped with the shared state; the thread object goes once it has ended.
    if (thread_) {
        QThread* thread = thread_.release();
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // A program that ends lets a stopping worker end first.
        if (QCoreApplication* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
        // If the thread ended before the connection above was made, its finished signal has
        // already passed and would never delete it. A second deleteLater changes nothing.
        if (thread->isFinished())
            thread->deleteLater();
    }
    // Gives up only the runner's shares; a worker still running holds its own to both objects.
    worker_.reset();
    shared_.reset();
}

// Replaces any running import. The job runs on the worker thread and must not touch the runner,
// which may be gone by then; all it needs comes in through its captures and the two arguments.
void ImportRunner::Launch(const QString& key,
                          std::function<void(Shared& shared, VocabularyStore& worker)> job) {
    Cancel();
    auto worker = std::make_shared<VocabularyStore>(folder_, key, dictionaryPath_);
    worker->SetMeaningLanguage(meaningLanguage_);
    auto shared = std::make_shared<Shared>();
    worker_ = worker;
    shared_ = shared;
    // Raised before the thread starts, so the worker's decrement cannot come first and the count
    // cannot drop below zero.
    ++workersAlive_;
    thread_.reset(QThread::create([worker, shared, job = std::move(job)] {
        job(*shared, *worker);
        {
            // Done is set after the job has stored its result, so a Poll that sees Done finds the
            // result complete.
            QMutexLocker lock(&shared->Lock);
            shared->Done = true;
        }
        --workersAlive_;
    }));
    thread_->start();
    timer_.start();
}

void ImportRunner::Start(const QString& path, const QString& key) {
    if (IsWordListPath(path) || IsDeckPackagePath(path)) {
        StartRead(path, {});
        return;
    }
    // A copy for the job, so that it does not read the member from another thread.
    const QString prefix = prefix_;
    Launch(key, [path, prefix](Shared& shared, VocabularyStore& worker) {
        ImportResult result;
        result.Load = worker.LoadEntryTable(path, result.Rows, [&](const QString& text) {
            // A load begun after Cancel told the store to stop is stopped here.
            if (shared.Stop)
                worker.StopWork();
            // The store's text ends with the number of entries read.
            qsizetype digits = text.size();
            // Walks back over the trailing digits: a text ending in "read 1200" leaves "1200" to
            // follow the prefix.
            while (digits > 0 && text[digits - 1].isDigit())
                --digits;
            QMutexLocker lock(&shared.Lock);
            shared.ProgressText = prefix + text.mid(digits);
        });
        // The rows are read into a local and moved over at the end, so the lock is never held
        // during the load itself.
        QMutexLocker lock(&shared.Lock);
        shared.Result = std::move(result);
    });
}

void ImportRunner::StartSample(const QString& path, const ImportOptions& options) {
    Launch(QString(), [path, options](Shared& shared, VocabularyStore& worker) {
        // The pointer to Stop stays valid because the worker's lambda holds the shared state until
        // the job returns.
        ImportSample sample = SampleImport(path, options, StoreFiller(worker), &shared.Stop);
        QMutexLocker lock(&shared.Lock);
        shared.Sample = std::move(sample);
    });
}

void ImportRunner::StartRead(const QString& path, const ImportOptions& options) {
    const QString prefix = prefix_;
    Launch(QString(), [path, options, prefix](Shared& shared, VocabularyStore& worker) {
        ImportRead read =
            ReadImport(path, options, StoreFiller(worker), shared.Stop, [&](qint64 rows) {
                QMutexLocker lock(&shared.Lock);
                shared.ProgressText = prefix + QString::number(rows);
            });
        ImportResult result;
        result.Rows = std::move(read.Rows);
        result.Problems = std::move(read.Problems);
        // Count can exceed an int; 3,000,000,000 problems would be told as INT_MAX.
        result.Skipped = static_cast<int>(qMin<qint64>(result.Problems.Count, INT_MAX));
        result.Package = read.Package;
        result.FileError = read.Error;
        result.FilledCells = read.FilledCells;
        result.Media = std::move(read.Media);
        // Only an unreadable file and a stop are carried into Load. Any other refusal is found in
        // FileError alone.
        if (read.Error == ImportFileError::Unreadable)
            result.Load = {LoadStatus::Unreadable, read.Message};
        else if (read.Stopped)
            result.Load = {LoadStatus::Stopped, QString()};
        QMutexLocker lock(&shared.Lock);
        shared.Result = std::move(result);
    });
}

// Runs on the timer. Progress texts written between two ticks overwrite each other, so only the
// latest is shown.
void ImportRunner::Poll() {
    if (!shared_)
        return;
    QString text;
    bool done = false;
    {
        QMutexLocker lock(&shared_->Lock);
        // The swap leaves the shared text empty, so the same progress is not emitted again at the
        // next tick.
        text.swap(shared_->ProgressText);
        done = shared_->Done;
    }
    if (!text.isEmpty())
        emit Progress(text);
    if (!done)
        return;
    timer_.stop();
    // Done is set shortly before the thread really ends, and a QThread must not be destroyed while
    // it runs. After the wait the shared state can be read without the lock.
    thread_->wait();
    ImportResult result = std::move(shared_->Result);
    std::optional<ImportSample> sample = std::move(shared_->Sample);
    // Everything is let go before the signals, so a slot finds Running() false and may start the
    // next import at once.
    thread_.reset();
    worker_.reset();
    shared_.reset();
    // Only a StartSample job fills Sample, so its presence tells which of the two signals is due.
    if (sample)
        emit SampleReady(*sample);
    else
        emit Finished(result);
}
