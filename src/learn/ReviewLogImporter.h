// SPDX-License-Identifier: GPL-3.0-or-later
// ReviewLogImporter: a review log read and added to the progress file on a worker thread, so
// that a window stays responsive through a large import and can stop it.
#pragma once

#include "ReviewLogCsv.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QThread;

class ReviewLogImporter : public QObject {
    Q_OBJECT
public:
    explicit ReviewLogImporter(QObject* parent = nullptr);
    ~ReviewLogImporter() override;

    // Reads the CSV at path and adds its answers to the progress file at storePath, through a
    // connection of the worker's own; ends in Finished (unless cancelled).
    void Start(const QString& storePath, const QString& path, const QString& defaultVocabulary);
    // Tells the worker to stop (nothing of the file is added) and returns at once, without
    // Finished; the worker ends on its own.
    void Cancel();
    bool Running() const { return thread_ != nullptr; }

signals:
    void Progress(qint64 done, qint64 all);
    void Finished(const CsvImportResult& result);

private:
    struct Shared;
    void Poll();

    QTimer timer_;
    QThread* thread_ = nullptr;
    std::shared_ptr<Shared> shared_;
};
