// SPDX-License-Identifier: GPL-3.0-or-later
// BarSync: starting the sync from the settings, the watcher and the timers, and the notices.
#include "BarSync.h"

#include "BarLearning.h"
#include "ProgramContext.h"
#include "ProgressSyncFile.h"
#include "Settings.h"
#include "TextTools.h"

#include <QDir>
#include <QFileInfo>

// Keeps one ProgressSync running over the chosen folder; a null sync_ means the sync is off. Start
// builds it, and from then on folder changes (through settle_) and interval_ both lead to SyncNow,
// which syncs, renews the watch and announces merged answers. Tell, the status hook, turns trouble
// into notices, which Later posts to the event loop.
BarSync::BarSync(BarLearning& learning, ProgramContext& context, QObject* parent)
    : QObject(parent), learning_(learning), context_(context) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    interval_.setInterval(IntervalMs);
    connect(&settle_, &QTimer::timeout, this, &BarSync::SyncNow);
    connect(&interval_, &QTimer::timeout, this, &BarSync::SyncNow);
    // Each change starts the single-shot timer afresh, so a burst ends in one sync: changes at 0,
    // 1.5 and 3 seconds give a sync at 5 seconds.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
}

BarSync::~BarSync() = default;

QString BarSync::Text(const char* key) const {
    return context_.LangText(QStringLiteral("Sync"), QLatin1String(key));
}

QString BarSync::Folder() const {
    return ReadSettingText(context_, Settings::SyncFolder).trimmed();
}

// A stored id that fails the check counts as none, so Start makes and stores a new one.
QString BarSync::DeviceId() const {
    const QString id = ReadSettingText(context_, Settings::DeviceId).trimmed();
    return SyncFile::IsDeviceId(id) ? id : QString();
}

SyncStatus BarSync::Status() const {
    return sync_ ? sync_->Status() : SyncStatus{};
}

void BarSync::Stop() {
    settle_.stop();
    interval_.stop();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    sync_.reset();
}

// Stopping first means that both early returns leave the sync off, and that a changed folder
// leaves no watch on the old one.
void BarSync::Start() {
    Stop();
    const QString folder = Folder();
    ProgressStore* store = learning_.Store();
    if (folder.isEmpty() || !store)
        return;
    QString device = DeviceId();
    if (device.isEmpty()) {
        device = SyncFile::NewDeviceId();
        try {
            WriteSettings(context_, {{&Settings::DeviceId, device}});
        } catch (const IniWriteError& e) {
            // A new id on every start would send the whole log each time.
            emit Notice(FormatText(Text("NoDeviceId"), {QString::fromUtf8(e.what())}), true);
            return;
        }
    }
    unreachableTold_ = failureTold_ = false;
    filesTold_.clear();
    sync_ =
        std::make_unique<ProgressSync>(*store, folder, device, [this] { return learning_.Now(); });
    // The hook is set before Start so that trouble in the first sync is told too; Tell reads
    // through sync_, which must therefore be assigned by now.
    sync_->SetStatusHook([this] { Tell(); });
    const bool merged = sync_->Start() ? false : sync_->Status().LastSyncMs > 0;
    interval_.start();
    Watch();
    if (merged)
        emit Merged();
}

// The write comes first: if it throws, Start is not reached and the running sync goes on. A folder
// of blanks is stored as "" and so turns the sync off.
void BarSync::SetFolder(const QString& folder) {
    SettingValues values{{&Settings::SyncFolder, folder.trimmed()}};
    WriteSettings(context_, values);
    Start();
}

void BarSync::SyncNow() {
    if (!sync_)
        return;
    const int added = sync_->Sync();
    Watch();
    // The reload comes before the signal, so that whoever handles Merged finds the new answers
    // already loaded.
    if (added > 0) {
        learning_.Reload();
        emit Merged();
    }
}

void BarSync::Imported() {
    if (sync_)
        sync_->ShareMissing();
}

// Builds the watch list afresh each time, because QFileSystemWatcher drops a file that was removed
// or renamed, and new files may have appeared. The lists are tested first since Qt warns about an
// empty one.
void BarSync::Watch() {
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!sync_ || !QFileInfo(sync_->Folder()).isDir())
        return; // the timer looks again
    QStringList paths{sync_->Folder()};
    const QDir files(sync_->FilesFolder());
    if (files.exists()) {
        paths.append(files.path());
        const QString own = QFileInfo(sync_->OwnFile()).fileName();
        const QStringList names =
            files.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
        // The limit counts names in sorted order, this device's own file included. That file is
        // not watched itself, as its own writes would otherwise report a change.
        for (qsizetype i = 0; i < names.size() && i < ProgressSync::MaxFiles; ++i) {
            if (names[i] != own)
                paths.append(files.filePath(names[i]));
        }
    }
    watcher_.addPaths(paths);
}

void BarSync::Later(const QString& text) {
    // Told from inside an answer (the store's hook): the box waits until the answer is done.
    QMetaObject::invokeMethod(
        this, [this, text] { emit Notice(text, true); }, Qt::QueuedConnection);
}

// Tells each kind of trouble once until an Ok clears both flags: Unreachable, Unreachable, Ok,
// Unreachable gives two notices. The names in filesTold_ survive an Ok; only Start clears them.
void BarSync::Tell() {
    const SyncStatus status = sync_->Status();
    const QString where = QDir::toNativeSeparators(sync_->Folder());
    if (status.Now == SyncStatus::State::Unreachable && !unreachableTold_) {
        unreachableTold_ = true;
        Later(FormatText(Text("Unreachable"), {where}));
    } else if (status.Now == SyncStatus::State::Failed && !failureTold_) {
        failureTold_ = true;
        Later(FormatText(Text("Failed"), {where, status.Detail}));
    } else if (status.Now == SyncStatus::State::Ok) {
        unreachableTold_ = failureTold_ = false;
    }
    for (const QString& name : status.Newer) {
        if (filesTold_.insert(name).second)
            Later(FormatText(Text("Newer"), {name}));
    }
}
