// ImportRunner: reads a vocabulary file or a tab-separated word list on a worker thread, so
// that the editor repaints and answers while a large file is read.
#pragma once

#include "DictDB.h"
#include "EditorLogic.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

struct ImportResult {
    EntryTable Rows;
    LoadResult Load; // how the file read ended
    int Skipped = 0; // word-list lines that could not be read
};

class ImportRunner : public QObject {
    Q_OBJECT
public:
    // folder, dictionaryPath: as for TDictDB; the worker reads through a store of its own.
    // progressPrefix: put before the number of entries read in the progress text.
    ImportRunner(QString folder, QString dictionaryPath, QString progressPrefix,
                 QObject* parent = nullptr);
    ~ImportRunner() override;

    // key: the vocabulary cipher key, taken when the import starts so that it is the one the
    // settings hold now (the same the bar's store and Export use).
    void Start(const QString& path, const QString& key);
    // Ends a running import at once, without Finished.
    void Cancel();
    bool Running() const { return thread_ != nullptr; }

signals:
    void Progress(const QString& text);
    void Finished(const ImportResult& result);

private:
    struct Shared {
        QMutex Lock;
        QString ProgressText;
        bool Done = false;
        ImportResult Result;
    };
    void Poll();

    QString folder_, dictionaryPath_, prefix_;
    QTimer timer_;
    std::unique_ptr<QThread> thread_;
    std::shared_ptr<TDictDB> worker_;
    std::shared_ptr<Shared> shared_;
};
