// SPDX-License-Identifier: GPL-3.0-or-later
// ExportTarget: where the editor's Export puts a vocabulary so that the bar plays it: the
// vocabulary folder (the data folder, or the per-user one of an installed copy), under a name
// made from the imported file's.
#pragma once

#include <QString>

// A vocabulary name from a file's: its base name with the characters a vocabulary name cannot
// hold (path separators, the bookmark file's "-" and the challenge files' "#", control
// characters) turned into blanks; fallback when nothing is left.
QString VocabularyNameFromFile(const QString& path, const QString& fallback);

// The path Export proposes: the imported file itself when it is a vocabulary file of the
// folder, else "<folder>/<name>.qvl" with the name made from the imported file's (fallback
// without one).
QString ProposedExportPath(const QString& importedPath, const QString& vocabularyFolder,
                           const QString& fallback);

// Whether a vocabulary file lies directly in the folder, where the chooser, the search and the
// challenge find it.
bool InVocabularyFolder(const QString& path, const QString& vocabularyFolder);
