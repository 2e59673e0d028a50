// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateCheck: the check for a newer release, run with the bar's HTTP client.
#pragma once

#include "HttpClient.h"
#include "ProgramTools.h"

#include <QString>

class ProgramContext;

// The folder the release description is fetched from, ending with "/": config.ini [App] UpdLink
// when set, else the language file's [Common] UpdLink. Empty when neither is set.
QString UpdateFolderUrl(const ProgramContext& context);

// The updater program in the program folder.
QString UpdaterPath(const ProgramContext& context);

struct UpdateCheckResult {
    enum Kind { Failed, Newer, NotNewer } Result = Failed;
    QString Error; // the failure's message text
};

// The largest release description or signature the check reads; a longer answer is aborted.
inline constexpr qint64 MaxReleaseDescriptionBytes = 64 * 1024;

// True when body is text whose [App] Version is 1 to 32 letters, digits, ".", "-" or "_".
bool IsReleaseDescription(const QByteArray& body);

// Fetches version.ini and version.ini.sig from the update folder, saves both in the data folder
// (the updater checks the signature) and compares the [App] Version with config.ini
// [App] Version. An answer over 64 KiB or one that is not a release description leaves the
// saved files alone and fails.
UpdateCheckResult RunUpdateCheck(ProgramContext& context, HttpClient& http);
