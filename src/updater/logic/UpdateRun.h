// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateRun: one check-and-update run of the updater, without any window: fetches the signed
// release description, checks it, replaces the listed files with backups and records the version.
#pragma once

#include "Fetcher.h"
#include "ReleaseDescription.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ProcessControl;
class ProgramContext;

// The update folder of a program: config.ini [App] UpdLink, else the language file's
// [Common] UpdLink, else the maker's; always ending in "/".
QString DefaultUpdateFolderUrl(const ProgramContext& context);

class UpdateRun : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Updated, NotNewer, NoFiles, Failed, Ignored };
    // How the run begins: with the release description the main program has just fetched and
    // saved in data/version.ini, or with a whole check of the update folder.
    enum class StartMode { ReleaseFetched = 1, FullCheck = 2 };
    enum class UpdateState { Idle, Updating, Finished };

    // The context's settings and language files are open.
    UpdateRun(ProgramContext& context, Fetcher& fetcher, ProcessControl& processes, StartMode mode,
              QObject* parent = nullptr);

    StartMode Mode() const { return startMode_; }
    UpdateState State() const { return updateState_; }
    QString UpdateFolderUrl() const { return updateFolder_; }
    void SetUpdateFolderUrl(const QString& url);

    // The Upgrade command. A call while a run is in progress is ignored.
    Outcome Upgrade();
    // Breaks off the run in progress: the transfer fails and what was replaced is put back.
    void Abort();

signals:
    void LogCleared();
    // One log text; CR LF inside it separates lines.
    void Logged(const QString& text);
    void Progress(qint64 received, qint64 total);

private:
    struct Entry {
        QString Name;   // as listed in version.ini
        QString Target; // full path it is installed to
        QString Sha256;
    };

    Outcome Steps();
    bool DownloadVersionFile();
    bool ReadVersionFile();
    bool NewVersionAvailable() const;
    QStringList ReadFileList() const { return release_.Files(); }
    bool PlanEntries(const QStringList& names, QList<Entry>* entries, QString* failedName);
    bool DownloadEntry(const Entry& entry);
    bool RestoreBackups();
    bool DeleteBackups();
    bool RecordInstalledVersion();

    Fetcher::Result Fetch(const QUrl& url);
    bool Fail(const QString& error);
    QString Text(const char* key) const;
    QString ErrorLine() const;
    void Log(const QString& text);

    ProgramContext& context_;
    Fetcher& fetcher_;
    ProcessControl& processes_;
    const StartMode startMode_;
    UpdateState updateState_ = UpdateState::Idle;
    bool aborted_ = false;
    // How long a running main program gets to end before it is forced.
    static constexpr int StopGraceMs = 5000;
    QString updateFolder_;
    QString error_;
    QStringList backups_;
    QStringList created_; // targets that had no earlier file
    ReleaseDescription release_;
};
