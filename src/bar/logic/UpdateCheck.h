// UpdateCheck: the check for a newer release, run with the bar's HTTP client.
#pragma once

#include "HttpClient.h"
#include "QvlFunc.h" // NewVersionAvailable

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

// Fetches version.ini from the update folder, saves it in the data folder and compares its
// [App] Version with config.ini [App] Version. An answer that is not a release description
// leaves the saved file alone and fails.
UpdateCheckResult RunUpdateCheck(ProgramContext& context, HttpClient& http);
