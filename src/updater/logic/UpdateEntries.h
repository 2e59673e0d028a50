// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateEntries: the updater's file operations: entry paths and targets, backups, version
// comparison.
#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The entry after its first "\", or the whole entry when it has none.
QString EntryDisplayName(const QString& entry);

// The download address of an entry: the update folder followed by the entry, "\" turned into
// "/" and each name percent-encoded.
QUrl EntryUrl(const QString& updateFolder, const QString& entry);

// The file name of the main program on this system; entries of that name (or "Lingtide.exe")
// replace the running program.
QString MainProgramFileName();
bool IsMainProgramEntry(const QString& entry);

// 1 to 4 when the entry is a graded vocabulary ("LingtideLevel2.qvl", alone or below "data"),
// else 0.
int GradedVocabularyLevel(const QString& entry);

// The version the updater's window records in [App] Version when it opens: without an update
// address ([Common] UpdLink) an installation without a record gets the first version. A recorded
// version is never rolled back, or an older signed release could be installed again over a newer
// one; nothing is written then.
std::optional<QString> FirstRunVersionRecord(const QString& updateLink,
                                             const QString& recordedVersion);

// The full path that an entry is installed to, below programFolder (which ends in "/"). Graded
// vocabularies go to the data folder, under levelName (the [Upgrade] LevelN text) when the language
// is not English and levelName is a plain file name. Empty, with error set, when the entry is
// absolute, has a drive letter, an empty name, "." or "..", a control character, or would land
// outside the program folder (also through a linked folder).
QString EntryTarget(const QString& entry, const QString& programFolder, const QString& langId,
                    const QString& levelName, QString* error);

// Moves an existing target aside to target + ".tmp", replacing an older backup of that name.
// Nothing to do when the target does not exist.
bool MakeBackup(const QString& target, QString* error);

// Writes bytes to target whole (through a temporary file and a rename), creating missing
// folders, then gives it the permissions of the file it replaced (so a program stays runnable).
bool WriteReplacement(const QString& target, const QByteArray& bytes,
                      QFileDevice::Permissions permissions, bool keepPermissions, QString* error);

// Puts every backup (a path ending in ".tmp") back in place of the file it was made from, and
// removes the files in created, which had no earlier version. Goes on after a failure and
// reports all of them.
bool RestoreBackups(const QStringList& backups, const QStringList& created, QString* error);

// Deletes every backup; a missing one is no error. Goes on after a failure.
bool DeleteBackups(const QStringList& backups, QString* error);
