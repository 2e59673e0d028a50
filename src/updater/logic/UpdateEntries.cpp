// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateEntries: entry paths and targets, backups and their restoring, version comparison.
#include "UpdateEntries.h"

#include "ProgramTools.h"
#include "TextTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Both slashes separate names on every system, so an entry is split and checked the same way
// everywhere. The pattern is built once, at the first call.
const QRegularExpression& Separators() {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return separators;
}

bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Dangling links count as present: they too are moved aside and put back.
bool Present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    }
    return false;
}

// A name the language file gives a graded vocabulary must stay one file in the data folder.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(Separators()) && !name.contains(QLatin1Char(':')) &&
           !HasControlCharacter(name);
}

// The added "/" keeps out a neighbor whose name merely begins the same: "/opt/Lingtide2/x" is not
// inside "/opt/Lingtide". Both paths must be clean and root must not end in "/".
bool IsInside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// The folder the write really goes to: the nearest existing folder above target, with links
// resolved, must lie in the program folder.
bool LandsInside(const QString& target, const QString& programFolder) {
    // The canonical path is empty for a folder that does not exist, so a missing program folder
    // refuses every target.
    const QString root = QFileInfo(programFolder).canonicalFilePath();
    if (root.isEmpty() || !IsInside(QDir::cleanPath(target), QDir::cleanPath(programFolder)))
        return false;
    QString folder = QFileInfo(target).absolutePath();
    // Folders that the entry will create cannot be resolved yet. For "/app/data/new/x.txt" with
    // only "/app/data" present, the loop climbs once and "/app/data" is resolved and compared.
    while (!QFileInfo(folder).exists()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // At the top of the file system a folder is its own parent; without this check the climb
        // would not end.
        if (parent == folder)
            return false;
        folder = parent;
    }
    return IsInside(QFileInfo(folder).canonicalFilePath(), root);
}

// Empty text means success; otherwise it is the reason, ready to be put into a message.
QString RemoveFile(const QString& path) {
    QFile file(path);
    return file.remove() ? QString() : file.errorString();
}

} // namespace

// "data\sub\x.txt" gives "sub\x.txt"; a "/" is not taken as the cut.
QString EntryDisplayName(const QString& entry) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    return slash < 0 ? entry : entry.mid(slash + 1);
}

// Names are encoded one by one so that the separators stay separators: "data\my file.qvl" becomes
// "data/my%20file.qvl". No "/" is added after updateFolder, so it must already end in one.
QUrl EntryUrl(const QString& updateFolder, const QString& entry) {
    const QStringList names = entry.split(Separators());
    QStringList encoded;
    for (const QString& name : names)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(name)));
    return QUrl(updateFolder + encoded.join(QLatin1Char('/')));
}

QString MainProgramFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Lingtide.exe");
#else
    return QStringLiteral("Lingtide");
#endif
}

bool IsMainProgramEntry(const QString& entry) {
    // split returns at least one piece, even for an empty entry, so constLast has something to
    // return.
    const QString name = entry.split(Separators()).constLast();
    return name.compare(QLatin1String("Lingtide"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Lingtide.exe"), Qt::CaseInsensitive) == 0;
}

int GradedVocabularyLevel(const QString& entry) {
    const QStringList names = entry.split(Separators());
    // The folder matches in any letter case but the file name must match exactly:
    // "DATA\LingtideLevel3.qvl" gives 3, while "sub\LingtideLevel3.qvl" and deeper paths give 0.
    if (names.size() > 2 ||
        (names.size() == 2 && names[0].compare(QLatin1String("data"), Qt::CaseInsensitive) != 0))
        return 0;
    for (int level = 1; level <= 4; ++level) {
        if (names.constLast() == QStringLiteral("LingtideLevel%1.qvl").arg(level))
            return level;
    }
    return 0;
}

std::optional<QString> FirstRunVersionRecord(const QString& updateLink,
                                             const QString& recordedVersion) {
    // Text of blanks counts as empty. Either value being set is enough to write nothing.
    if (!Trimmed(updateLink).isEmpty() || !Trimmed(recordedVersion).isEmpty())
        return std::nullopt;
    return QStringLiteral(LINGTIDE_VERSION);
}

QString EntryTarget(const QString& entry, const QString& programFolder, const QString& langId,
                    const QString& levelName, QString* error) {
    // Sets the message and returns the empty path that callers take as the refusal, so each check
    // below is one return statement.
    const auto refuse = [&](const QString& why) {
        Fail(error, QStringLiteral("The entry \"%1\" %2; the release is refused.").arg(entry, why));
        return QString();
    };
    if (HasControlCharacter(entry))
        return refuse(QStringLiteral("holds a control character"));
    if (entry.startsWith(QLatin1Char('\\')) || entry.startsWith(QLatin1Char('/')))
        return refuse(QStringLiteral("is an absolute path"));
    // A colon is refused anywhere in the entry, not only after a leading letter.
    if (entry.contains(QLatin1Char(':')))
        return refuse(QStringLiteral("names a drive"));
    const QStringList names = entry.split(Separators());
    for (const QString& name : names) {
        // An empty entry, a doubled separator and a separator at the end all produce an empty name
        // and are refused here.
        if (name.isEmpty())
            return refuse(QStringLiteral("has an empty folder name"));
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return refuse(QStringLiteral("holds \"%1\"").arg(name));
    }

    QString relative = names.join(QLatin1Char('/'));
    if (const int level = GradedVocabularyLevel(entry)) {
        // levelName comes from the language file, not from the entry, so the checks above have not
        // seen it. For level 2, language "DE" and the name "Mittel" give "data/Mittel.qvl"; "EN"
        // or an unusable name gives "data/LingtideLevel2.qvl".
        const bool native = langId.toUpper() != QLatin1String("EN") && IsPlainFileName(levelName);
        relative = QStringLiteral("data/") +
                   (native ? levelName : QStringLiteral("LingtideLevel%1").arg(level)) +
                   QStringLiteral(".qvl");
    }
    const QString target = programFolder + relative;
    // Must come last: it judges the final path, after a graded vocabulary has been renamed, and
    // finds linked folders, which the text of the entry cannot show.
    if (!LandsInside(target, programFolder))
        return refuse(QStringLiteral("would be written outside the program folder"));
    return target;
}

bool MakeBackup(const QString& target, QString* error) {
    if (!Present(target))
        return true;
    const QString backup = target + QStringLiteral(".tmp");
    // QFile::rename does not overwrite, so an older backup has to go before the target can take
    // its name.
    if (Present(backup)) {
        const QString reason = RemoveFile(backup);
        if (!reason.isEmpty())
            return Fail(error, QStringLiteral("Cannot delete the old backup \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(backup), reason));
    }
    QFile file(target);
    if (!file.rename(backup))
        return Fail(error, QStringLiteral("Cannot move \"%1\" aside: %2")
                               .arg(QDir::toNativeSeparators(target), file.errorString()));
    return true;
}

bool WriteReplacement(const QString& target, const QByteArray& bytes,
                      QFileDevice::Permissions permissions, bool keepPermissions, QString* error) {
    const QString folder = QFileInfo(target).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("Cannot create the folder \"%1\".")
                               .arg(QDir::toNativeSeparators(folder)));
    if (!WriteFileAtomically(target, bytes, error))
        return false;
    // A failure here comes after the new file is in place; the caller has to undo it through
    // RestoreBackups.
    if (keepPermissions && !QFile::setPermissions(target, permissions))
        return Fail(error, QStringLiteral("Cannot set the permissions of \"%1\".")
                               .arg(QDir::toNativeSeparators(target)));
    return true;
}

bool RestoreBackups(const QStringList& backups, const QStringList& created, QString* error) {
    QStringList problems;
    for (const QString& backup : backups) {
        // The list may name backups that were never made, because the target did not exist, so a
        // missing one is skipped without a problem.
        if (!Present(backup))
            continue;
        // Cuts the four characters of ".tmp": "/app/a.dll.tmp" goes back to "/app/a.dll". Every
        // path in backups must end that way.
        const QString original = backup.chopped(4);
        // The new file is there if it was written, and absent if the write failed. It has to be
        // deleted first because rename does not overwrite.
        if (Present(original)) {
            const QString reason = RemoveFile(original);
            if (!reason.isEmpty()) {
                problems.append(QStringLiteral("Cannot delete \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(original), reason));
                // The backup stays on disk, so the earlier version is still there to be put back
                // by hand.
                continue;
            }
        }
        QFile file(backup);
        if (!file.rename(original))
            problems.append(QStringLiteral("Cannot move \"%1\" back: %2")
                                .arg(QDir::toNativeSeparators(backup), file.errorString()));
    }
    // These files had no earlier version, so undoing them means deleting them; one that was never
    // written is skipped.
    for (const QString& path : created) {
        if (!Present(path))
            continue;
        const QString reason = RemoveFile(path);
        if (!reason.isEmpty())
            problems.append(QStringLiteral("Cannot delete the new file \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), reason));
    }
    if (problems.isEmpty())
        return true;
    return Fail(error, problems.join(QLatin1Char(' ')));
}

// To be called only once every entry is in place: afterwards RestoreBackups has nothing left to
// put back.
bool DeleteBackups(const QStringList& backups, QString* error) {
    QStringList problems;
    for (const QString& backup : backups) {
        if (!Present(backup))
            continue;
        const QString reason = RemoveFile(backup);
        if (!reason.isEmpty())
            problems.append(QStringLiteral("Cannot delete \"%1\": %2")
                                .arg(QDir::toNativeSeparators(backup), reason));
    }
    if (problems.isEmpty())
        return true;
    return Fail(error, problems.join(QLatin1Char(' ')));
}
