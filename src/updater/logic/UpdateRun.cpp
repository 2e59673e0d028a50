// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateRun: the steps of an update run and their log lines.
#include "UpdateRun.h"

#include "IniFile.h"
#include "NetworkError.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "ReleaseSignature.h"
#include "Settings.h"
#include "TextTools.h"
#include "UpdateEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString UpgradeSection = QStringLiteral("Upgrade");
const QString CrLf = QStringLiteral("\r\n");

// Used when neither the settings nor the language file name an update folder.
const QString BuiltInUpdateFolder = QStringLiteral("https://lingtide.org/upd/");

// ok tells an unreadable file from an empty one, as both give empty bytes.
QByteArray ReadWhole(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

// The settings come first, then the language file, then the built-in address; blank text counts as
// not set. The result ends in "/", which EntryUrl and the version.ini addresses depend on.
QString DefaultUpdateFolderUrl(const ProgramContext& context) {
    QString link = Trimmed(ReadSettingText(context, Settings::UpdLink));
    if (link.isEmpty())
        link = Trimmed(context.LangText(QStringLiteral("Common"), QStringLiteral("UpdLink")));
    if (link.isEmpty())
        link = BuiltInUpdateFolder;
    if (!link.endsWith(QLatin1Char('/')))
        link += QLatin1Char('/');
    return link;
}

UpdateRun::UpdateRun(ProgramContext& context, Fetcher& fetcher, ProcessControl& processes,
                     StartMode mode, QObject* parent)
    : QObject(parent), context_(context), fetcher_(fetcher), processes_(processes),
      startMode_(mode), updateFolder_(DefaultUpdateFolderUrl(context)) {}

void UpdateRun::SetUpdateFolderUrl(const QString& url) {
    updateFolder_ = Trimmed(url);
    if (!updateFolder_.endsWith(QLatin1Char('/')))
        updateFolder_ += QLatin1Char('/');
}

UpdateRun::Outcome UpdateRun::Upgrade() {
    // Events are handled during transfers and waits, so a second call can arrive in the middle of
    // a run; it must not reset the lists the first one needs for its rollback.
    if (updateState_ == UpdateState::Updating)
        return Outcome::Ignored;
    updateState_ = UpdateState::Updating;
    // Everything from an earlier run is dropped. Old paths left in backups_ or created_ would make
    // a later rollback touch files this run never changed.
    aborted_ = false;
    error_.clear();
    backups_.clear();
    created_.clear();
    release_ = ReleaseDescription();
    emit LogCleared();
    Log(Text("Msg01"));
    const Outcome outcome = Steps();
    // Set after a failure as well, so that Upgrade can be called again.
    updateState_ = UpdateState::Finished;
    return outcome;
}

void UpdateRun::Abort() {
    if (updateState_ != UpdateState::Updating)
        return;
    // The flag is needed besides the fetcher's Abort, which only ends a running transfer.
    // DownloadEntry looks at it before and after its fetch.
    aborted_ = true;
    fetcher_.Abort();
}

// Nothing in the program folder is replaced until the description is verified, its version found
// newer and all entries planned. From then on a failing entry undoes the whole set, and the
// version is recorded last.
UpdateRun::Outcome UpdateRun::Steps() {
    if (startMode_ == StartMode::FullCheck) {
        if (!DownloadVersionFile()) {
            Log(NetworkFailureText(context_, UpgradeSection, QStringLiteral("Msg02"), error_));
            return Outcome::Failed;
        }
        Log(Text("Msg03"));
    } else if (!ReadVersionFile()) {
        Log(NetworkFailureText(context_, UpgradeSection, QStringLiteral("Msg02"), error_));
        return Outcome::Failed;
    }
    // Also when the main program compared already: a replayed older signed release is refused.
    if (!NewVersionAvailable()) {
        Log(Text("Msg04"));
        return Outcome::NotNewer;
    }
    // An empty list ends the run here, before anything is downloaded or moved.
    const QStringList names = ReadFileList();
    if (names.isEmpty()) {
        Log(Text("Msg05"));
        return Outcome::NoFiles;
    }
    QList<Entry> entries;
    QString failedName;
    if (!PlanEntries(names, &entries, &failedName)) {
        Log(FormatText(Text("Msg06"), {EntryDisplayName(failedName)}) + CrLf + ErrorLine());
        return Outcome::Failed;
    }
    for (const Entry& entry : std::as_const(entries)) {
        if (DownloadEntry(entry))
            continue;
        // Logged before the rollback, because a failing RestoreBackups replaces error_ with its
        // own message.
        Log(FormatText(Text("Msg06"), {EntryDisplayName(entry.Name)}) + CrLf + Text("Msg07") +
            CrLf + ErrorLine());
        // Undoes the entries already installed too: if the third of five fails, the first two go
        // back to their earlier versions, so files of two releases are not mixed.
        if (!RestoreBackups())
            Log(Text("Msg08") + CrLf + Text("Msg09") + CrLf + ErrorLine());
        return Outcome::Failed;
    }
    // Leftover backups do not fail the run, since the new files are all in place by now.
    if (!DeleteBackups())
        Log(Text("Msg11") + CrLf + ErrorLine());
    // Recorded only after every file is installed. A run that failed earlier leaves the old
    // version in the settings, so the next check still sees the release as newer.
    if (!RecordInstalledVersion()) {
        Log(ErrorLine());
        return Outcome::Failed;
    }
    Log(Text("Msg12"));
    Log(Text("Msg13"));
    return Outcome::Updated;
}

// The description is checked before it replaces the saved copy, so a refused one leaves the old
// copy and its signature as they were.
bool UpdateRun::DownloadVersionFile() {
    const QString folder = context_.DataFolder();
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("Cannot create the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(folder)));
    // This limit stays in force for both fetches below, the description and its signature.
    fetcher_.SetMaxBytes(MaxDescriptionBytes);
    const Fetcher::Result description = Fetch(QUrl(updateFolder_ + QStringLiteral("version.ini")));
    if (!description.Ok)
        return Fail(description.Error);
    const Fetcher::Result signature =
        Fetch(QUrl(updateFolder_ + QStringLiteral("version.ini.sig")));
    if (!signature.Ok)
        return Fail(QStringLiteral("The signature version.ini.sig could not be fetched: %1")
                        .arg(signature.Error));
    QString error;
    if (!VerifyReleaseSignature(description.Body, signature.Body,
                                ReadSettingText(context_, Settings::UpdKey), &error))
        return Fail(error);
    const QString path = context_.VersionPath();
    // Two separate writes: if the second fails, the new signature lies beside the old description.
    // ReadVersionFile checks the pair again and refuses one that does not match.
    if (!WriteFileAtomically(path + QStringLiteral(".sig"), signature.Body, &error) ||
        !WriteFileAtomically(path, description.Body, &error))
        return Fail(error);
    // Parsed from the bytes that were verified, not read back from the saved file.
    release_ = ReleaseDescription(description.Body);
    return true;
}

// The copy the main program fetched, with the signature it saved beside it.
bool UpdateRun::ReadVersionFile() {
    const QString path = context_.VersionPath();
    bool ok = false;
    const QByteArray description = ReadWhole(path, &ok);
    if (!ok)
        return Fail(QStringLiteral("\"%1\" cannot be read.").arg(QDir::toNativeSeparators(path)));
    const QByteArray signature = ReadWhole(path + QStringLiteral(".sig"), &ok);
    if (!ok)
        return Fail(QStringLiteral("version.ini has no signature (version.ini.sig is missing)."));
    QString error;
    // Verified again even though the pair was saved earlier, because the files may have changed on
    // disk since then.
    if (!VerifyReleaseSignature(description, signature, ReadSettingText(context_, Settings::UpdKey),
                                &error))
        return Fail(error);
    release_ = ReleaseDescription(description);
    return true;
}

bool UpdateRun::NewVersionAvailable() const {
    // The leading "::" selects the free function that compares two versions; without it the name
    // would mean this member, which takes no arguments.
    return ::NewVersionAvailable(release_.Version(),
                                 Trimmed(ReadSettingText(context_, Settings::Version)));
}

// Every entry is checked before the first one is fetched: a release with one bad entry changes
// nothing.
bool UpdateRun::PlanEntries(const QStringList& names, QList<Entry>* entries, QString* failedName) {
    const QString langId = ReadSettingText(context_, Settings::LangId);
    QSet<QString> taken; // targets and their backups, letter case ignored
    for (const QString& name : names) {
        // The name is kept exactly as written, since the download address, the size lookup and the
        // log lines are all made from it.
        Entry entry{name, QString(), release_.Sha256(name)};
        const int level = GradedVocabularyLevel(name);
        const QString levelName =
            level ? context_.LangText(UpgradeSection, QStringLiteral("Level%1").arg(level))
                  : QString();
        QString error;
        entry.Target = EntryTarget(name, context_.ProgramFolder(), langId, levelName, &error);
        if (entry.Target.isEmpty()) {
            *failedName = name;
            return Fail(error);
        }
        // A missing hash arrives as empty text and is refused here too, so every planned entry has
        // something to be compared with.
        if (!IsSha256Hex(entry.Sha256)) {
            *failedName = name;
            return Fail(QStringLiteral("version.ini gives no SHA-256 for \"%1\"; the release is "
                                       "refused.")
                            .arg(name));
        }
        // Each entry claims its target and its backup path. "Data\A.dll" and "data/a.dll" collide
        // in lower case, and "a.dll" collides with an entry "a.dll.tmp" whichever of the two comes
        // first.
        const QString key = QDir::cleanPath(entry.Target).toLower();
        const QString backupKey = key + QStringLiteral(".tmp");
        if (taken.contains(key) || taken.contains(backupKey)) {
            *failedName = name;
            return Fail(QStringLiteral("The entry \"%1\" would overwrite another entry or its "
                                       "backup; the release is refused.")
                            .arg(name));
        }
        taken.insert(key);
        taken.insert(backupKey);
        entries->append(entry);
    }
    return true;
}

bool UpdateRun::DownloadEntry(const Entry& entry) {
    if (aborted_)
        return Fail(QStringLiteral("The update was broken off."));
    // A file may be as long as the signed description says, and no longer.
    const qint64 declared = release_.Size(entry.Name);
    // A missing size arrives as 0, which SetMaxBytes would take as no limit, so the default of 256
    // MiB (268435456 bytes) is used instead. The call also replaces the small limit set for the
    // description.
    fetcher_.SetMaxBytes(declared > 0 ? declared : DefaultMaxEntryBytes);
    const Fetcher::Result file = Fetch(EntryUrl(updateFolder_, entry.Name));
    if (!file.Ok)
        return Fail(file.Error);
    // An abort may arrive while the transfer is finishing. Nothing of this entry has been touched
    // on disk yet, so returning here leaves its old file alone.
    if (aborted_)
        return Fail(QStringLiteral("The update was broken off."));
    // A plain comparison is enough because both sides are lower case: ReleaseDescription lowers
    // the stored hash and Sha256Hex writes lower-case digits.
    if (Sha256Hex(file.Body) != entry.Sha256)
        return Fail(QStringLiteral("The downloaded file does not match its SHA-256 in "
                                   "version.ini; it is refused."));

    // Stopped before its file is moved aside: copies are found by the name of their file.
    if (IsMainProgramEntry(entry.Name)) {
        const StopResult stop = StopRunningCopies(processes_, MainProgramFileName(), StopGraceMs);
        if (!stop.Ok())
            return Fail(stop.Error);
        if (stop.Stopped > 0)
            Log(Text("Msg16"));
    }

    // Read before MakeBackup, which moves the old file away along with its permissions.
    const QFileInfo old(entry.Target);
    const bool existed = old.exists() || old.isSymLink();
    const QFileDevice::Permissions permissions = old.permissions();
    QString error;
    if (!MakeBackup(entry.Target, &error))
        return Fail(error);
    // Noted before the new file is written, so that a failing WriteReplacement is rolled back as
    // well.
    backups_.append(entry.Target + QStringLiteral(".tmp"));
    // Without an earlier file there is nothing to move back; the rollback has to delete the new
    // one instead.
    if (!existed)
        created_.append(entry.Target);
    // Permissions read through a link belong to the file it points to, so they are not carried
    // over to the plain file that replaces the link.
    if (!WriteReplacement(entry.Target, file.Body, permissions, existed && !old.isSymLink(),
                          &error))
        return Fail(error);
    Log(FormatText(Text("Msg10"), {EntryDisplayName(entry.Name)}));
    return true;
}

bool UpdateRun::RestoreBackups() {
    QString error;
    // On success the right side is not evaluated; on failure Fail stores the message for ErrorLine
    // and gives false. DeleteBackups works the same way.
    return ::RestoreBackups(backups_, created_, &error) || Fail(error);
}

bool UpdateRun::DeleteBackups() {
    QString error;
    return ::DeleteBackups(backups_, &error) || Fail(error);
}

bool UpdateRun::RecordInstalledVersion() {
    try {
        // Writing settings reports failure by an exception, which is turned into error_ here so
        // that Steps handles it like any other failed step. The folder used for this run is saved
        // with the version.
        WriteSettings(context_,
                      {{&Settings::Version, release_.Version()}, {&Settings::Url, updateFolder_}});
    } catch (const IniWriteError& e) {
        return Fail(QString::fromStdString(e.what()));
    }
    return true;
}

Fetcher::Result UpdateRun::Fetch(const QUrl& url) {
    // Passes the transfer's byte counts on as this object's own signal; total is -1 while the
    // length is unknown.
    return fetcher_.Get(url,
                        [this](qint64 received, qint64 total) { emit Progress(received, total); });
}

bool UpdateRun::Fail(const QString& error) {
    // Holds only the latest failure, so a step must log its message before another step can fail.
    error_ = error;
    return false;
}

QString UpdateRun::Text(const char* key) const {
    return context_.LangText(UpgradeSection, QLatin1String(key));
}

QString UpdateRun::ErrorLine() const {
    // Reads error_ at the moment of the call, so it belongs right after the step that failed.
    return context_.LangText(QStringLiteral("Common"), QStringLiteral("ErrorMsg")) + error_;
}

void UpdateRun::Log(const QString& text) {
    emit Logged(text);
}
