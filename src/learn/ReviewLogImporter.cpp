// SPDX-License-Identifier: GPL-3.0-or-later
// ReviewLogImporter: the import's worker, its progress and its stop.
#include "ReviewLogImporter.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

// Runs an import on a worker thread and reports it from the importer's own thread. Both sides hold
// this block by shared_ptr, so it lasts until the later of them lets go. The worker writes
// progress and result under Lock, while Stop is atomic and read without it. A timer polls the
// block and turns what it finds into signals, so neither signal is emitted by the worker.
struct ReviewLogImporter::Shared {
    QMutex Lock;
    qint64 Done = 0, All = 0;
    bool Finished = false;
    CsvImportResult Result;
    std::atomic<bool> Stop{false};
};

ReviewLogImporter::ReviewLogImporter(QObject* parent) : QObject(parent) {
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ReviewLogImporter::Poll);
}

ReviewLogImporter::~ReviewLogImporter() {
    Cancel();
}

void ReviewLogImporter::Start(const QString& storePath, const QString& path,
                              const QString& defaultVocabulary) {
    Cancel();
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    // The lambda captures the block and copies of the strings, not this, because after Cancel the
    // worker may outlive the importer.
    thread_ = QThread::create([shared, storePath, path, defaultVocabulary] {
        CsvImportResult result;
        ProgressOpenResult opened = ProgressStore::Open(storePath);
        if (!opened.Store) {
            result.Error = opened.Error;
        } else {
            ReviewImportControl control;
            control.Stop = &shared->Stop;
            control.Progress = [&shared](qint64 done, qint64 all) {
                QMutexLocker lock(&shared->Lock);
                shared->Done = done;
                shared->All = all;
            };
            result = ImportReviewLog(*opened.Store, path, defaultVocabulary, &control);
        }
        opened.Store.reset(); // closed on the thread that opened it
        // Result and Finished change under one lock, so a poll that sees Finished finds the whole
        // result.
        QMutexLocker lock(&shared->Lock);
        shared->Result = std::move(result);
        shared->Finished = true;
    });
    thread_->start();
    timer_.start();
}

void ReviewLogImporter::Cancel() {
    timer_.stop();
    if (shared_)
        shared_->Stop = true;
    shared_.reset();
    if (!thread_)
        return;
    // Not waited for: the thread object goes once the worker has ended, and a program that
    // ends lets it end first.
    QThread* thread = std::exchange(thread_, nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    // A thread that ended before the connection above sends no further finished signal, so it is
    // deleted from here; a second deleteLater does no harm.
    if (thread->isFinished())
        thread->deleteLater();
}

void ReviewLogImporter::Poll() {
    if (!shared_)
        return;
    qint64 done = 0, all = 0;
    bool finished = false;
    {
        QMutexLocker lock(&shared_->Lock);
        done = shared_->Done;
        all = shared_->All;
        finished = shared_->Finished;
    }
    if (!finished) {
        emit Progress(done, all);
        return;
    }
    timer_.stop();
    thread_->wait();
    delete std::exchange(thread_, nullptr);
    // The worker has been waited for, so no lock is needed. Thread and block are let go before the
    // signal, so a slot may call Start again.
    const CsvImportResult result = std::move(shared_->Result);
    shared_.reset();
    emit Finished(result);
}
