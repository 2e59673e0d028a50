// SPDX-License-Identifier: GPL-3.0-or-later
// ImportRunner: reads a vocabulary file, a word list or a deck package on a worker thread, so
// that the editor repaints and answers while a large file is read.
#pragma once

#include "EditorLogic.h"
#include "VocabularyStore.h"
#include "WordImport.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct ImportResult {
    EntryTable Rows;
    LoadResult Load;         // how the file read ended
    int Skipped = 0;         // word-list lines or package notes that could not be read
    ImportProblems Problems; // which they were, for the details
    bool Package = false;    // Problems count notes rather than lines
    ImportFileError FileError = ImportFileError::None; // a word list or package refused whole
    qint64 FilledCells = 0;               // pinyin and meanings taken from the dictionary
    std::shared_ptr<ImportedMedia> Media; // the recordings the rows name, null when none
};

class ImportRunner : public QObject {
    Q_OBJECT
public:
    // folder, dictionaryPath: as for VocabularyStore; the worker reads through a store of its own.
    // progressPrefix: put before the number of entries read in the progress text.
    ImportRunner(QString folder, QString dictionaryPath, QString progressPrefix,
                 QObject* parent = nullptr);
    ~ImportRunner() override;

    // key: the vocabulary cipher key, taken when the import starts so that it is the one the
    // settings hold now (the same the bar's store and Export use).
    // A word list or a package is read with the settings guessed from its content.
    void Start(const QString& path, const QString& key);
    // The first rows of a word list or package, and the settings guessed for it.
    void StartSample(const QString& path, const ImportOptions& options);
    // A word list or package read whole with these settings; ends in Finished.
    void StartRead(const QString& path, const ImportOptions& options);
    // The meaning language of filled meanings (VocabularyStore::SetMeaningLanguage); empty:
    // English.
    void SetMeaningLanguage(const QString& language) { meaningLanguage_ = language; }
    // Ends a running import at once, without Finished.
    void Cancel();
    bool Running() const { return thread_ != nullptr; }
    // Worker threads of every runner that have not ended yet, those cancelled included.
    static int WorkersAlive() { return workersAlive_.load(); }

signals:
    void Progress(const QString& text);
    void Finished(const ImportResult& result);
    void SampleReady(const ImportSample& sample);

private:
    struct Shared {
        QMutex Lock;
        QString ProgressText;
        bool Done = false;
        ImportResult Result;
        std::optional<ImportSample> Sample;
        std::atomic<bool> Stop{false};
    };
    void Launch(const QString& key,
                std::function<void(Shared& shared, VocabularyStore& worker)> job);
    void Poll();

    static inline std::atomic<int> workersAlive_{0};
    QString folder_, dictionaryPath_, prefix_, meaningLanguage_;
    QTimer timer_;
    std::unique_ptr<QThread> thread_;
    std::shared_ptr<VocabularyStore> worker_;
    std::shared_ptr<Shared> shared_;
};
