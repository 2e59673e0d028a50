// SPDX-License-Identifier: GPL-3.0-or-later
// FolderLayout: where the program's shipped files lie and where the user's own files are kept,
// for a portable program folder and for an installed copy.
#pragma once

#include <QString>

struct FolderLayout {
    // lang/, dict/, img/ and help/; ends with "/".
    QString ProgramFolder;
    // config.ini, bookmarks, challenge and score files, the user's own vocabularies and progress.
    QString DataFolder;
    // The vocabularies that ship with the program: DataFolder itself in a portable folder.
    QString ShippedDataFolder;
    // True when the user's files live apart from the program (an installed copy, or a program
    // folder the user cannot write): the system's package manager, not the updater, updates it.
    bool PerUserData = false;
};

// The layout of a program whose executable lies in exeFolder:
// - a folder holding lang/ beside the executable is the program folder; when its data/ can be
//   written it is portable and keeps everything in data/ as always;
// - else exeFolder/../share/lingtide/ (bin/ and share/ of an installation) holds the shipped
//   files;
// - a program folder that cannot be written keeps the user's files in
//   xdgDataHome/lingtide, or home/.local/share/lingtide when xdgDataHome is empty or relative.
FolderLayout ResolveFolderLayout(const QString& exeFolder, const QString& xdgDataHome,
                                 const QString& home);

// The layout of the running program, from its executable's folder and the environment.
FolderLayout RunningFolderLayout();

// Makes DataFolder and gives it the shipped config.ini on the first start of a per-user layout.
// Never replaces a file that is there. False with the reason when the folder or the copy fails.
bool SeedUserData(const FolderLayout& layout, QString* error);

// The data folder as one text for every path that leads to it (links and "..", resolved
// where the folder exists): what keeps two copies off one data folder.
QString DataFolderKey(const FolderLayout& layout);
