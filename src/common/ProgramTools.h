// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramTools: what every part of the program and the updater share beyond text: the program's
// folder, atomic file writes, waiting with events handled, and the version comparison.
#pragma once

#include <QByteArray>
#include <QString>

// Returns after the given time, having handled the thread's events meanwhile.
void DelayWithMessages(int milliseconds);

// Writes the whole file through a temporary file and a rename; false and a message naming the
// file when that fails, leaving any old file as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The folder of the running executable, with a trailing slash.
QString ProgramFolder();

// True when newVersion sorts after installedVersion, comparing character by character with
// ASCII case ignored; "1.1.10" is not newer than "1.1.9". Both programs decide an update by it.
bool NewVersionAvailable(const QString& newVersion, const QString& installedVersion);
