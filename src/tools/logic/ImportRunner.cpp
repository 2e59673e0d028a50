// ImportRunner: the editor's Import on a worker thread.
#include "ImportRunner.h"

#include <QFile>

// The worker thread emits no signals; the timer calls Poll every 50 ms to collect its progress and
// result on this object's thread.
ImportRunner::ImportRunner(QString folder, QString dictionaryPath, QString progressPrefix,
                           QObject* parent)
    : QObject(parent), folder_(std::move(folder)), dictionaryPath_(std::move(dictionaryPath)),
      prefix_(std::move(progressPrefix)) {
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ImportRunner::Poll);
}

ImportRunner::~ImportRunner() {
    Cancel();
}

// Blocks until the thread has ended, repeating StopWork every 10 ms. The thread must be finished
// before thread_ is reset, because destroying a running QThread aborts the program. A cancelled
// import emits no Finished.
void ImportRunner::Cancel() {
    timer_.stop();
    if (worker_)
        worker_->StopWork();
    if (thread_) {
        while (!thread_->wait(10))
            worker_->StopWork();
    }
    thread_.reset();
    worker_.reset();
    shared_.reset();
}

// A running import is cancelled first. The thread gets its own copies and shared pointers and
// touches no member of this object.
void ImportRunner::Start(const QString& path, const QString& key) {
    Cancel();
    auto worker = std::make_shared<TDictDB>(folder_, key, dictionaryPath_);
    auto shared = std::make_shared<Shared>();
    worker_ = worker;
    shared_ = shared;
    const QString prefix = prefix_;
    thread_.reset(QThread::create([worker, shared, path, prefix] {
        ImportResult result;
        if (IsTabTextPath(path)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                result.Load = {LoadStatus::Unreadable, file.errorString()};
            } else {
                const QByteArray bytes = file.readAll();
                if (file.error() != QFileDevice::NoError)
                    result.Load = {LoadStatus::Unreadable, file.errorString()};
                TabTextRead read =
                    ReadTabText(bytes, [&](const QString& word) { return worker->PinyinOf(word); });
                result.Rows = std::move(read.Rows);
                result.Skipped = read.Skipped;
            }
        } else {
            result.Load = worker->LoadEntryTable(path, result.Rows, [&](const QString& text) {
                // The store's text ends with the number of entries read.
                qsizetype digits = text.size();
                // Steps back over the trailing digits: a text ending in "123" becomes the prefix
                // plus "123". Each call overwrites the last text, so Poll sees only the newest.
                while (digits > 0 && text[digits - 1].isDigit())
                    --digits;
                QMutexLocker lock(&shared->Lock);
                shared->ProgressText = prefix + text.mid(digits);
            });
        }
        QMutexLocker lock(&shared->Lock);
        // Result and Done change under one lock, so whoever sees Done also finds the complete
        // result.
        shared->Result = std::move(result);
        shared->Done = true;
    }));
    thread_->start();
    timer_.start();
}

void ImportRunner::Poll() {
    // Nothing is running before Start, after Cancel or once the result was delivered.
    if (!shared_)
        return;
    QString text;
    bool done = false;
    {
        QMutexLocker lock(&shared_->Lock);
        // The swap leaves the shared text empty, so each progress text is reported once.
        text.swap(shared_->ProgressText);
        done = shared_->Done;
    }
    if (!text.isEmpty())
        emit Progress(text);
    if (!done)
        return;
    timer_.stop();
    // Done is set just before the thread function returns, so the thread may still be ending.
    // After the wait the result can be taken without the lock.
    thread_->wait();
    ImportResult result = std::move(shared_->Result);
    thread_.reset();
    worker_.reset();
    shared_.reset();
    // Emitted last, with the state already cleared, so a slot may call Start again at once.
    emit Finished(result);
}
