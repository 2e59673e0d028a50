// SPDX-License-Identifier: GPL-3.0-or-later
// ApplyMode: opens the settings and language files as the window would, runs the update and
// prints every log line.
#include "ApplyMode.h"

#include "HttpFetcher.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "Settings.h"
#include "UpdateRun.h"

int RunApplyMode(const QString& programFolder, QTextStream& out) {
    ProgramContext context(programFolder);
    ReadProgramSettings(context);
    context.OpenLanguageFile(context.LangId);

    HttpFetcher fetcher;
    const std::unique_ptr<ProcessControl> processes = CreateProcessControl();
    UpdateRun run(context, fetcher, *processes, UpdateRun::StartMode::FullCheck);
    // Connected before Upgrade runs, so that what it logs on the way is printed. The lambda holds
    // out by reference, so the stream must outlive run.
    QObject::connect(&run, &UpdateRun::Logged, &run, [&out](const QString& text) {
        QString lines = text;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Qt::endl also flushes, so each message appears while the update is still running.
        out << lines << Qt::endl;
    });
    const UpdateRun::Outcome outcome = run.Upgrade();
    // The text is fetched before the language file is closed below.
    if (outcome == UpdateRun::Outcome::Updated)
        out << context.LangText(QStringLiteral("Upgrade"), QStringLiteral("Msg14")) << Qt::endl;

    context.CloseLanguageFile();
    context.CloseConfigFile();
    // The result serves as an exit code: having nothing newer or no files to fetch counts as
    // success, while Failed and Ignored leave the switch and return 1.
    switch (outcome) {
    case UpdateRun::Outcome::Updated:
    case UpdateRun::Outcome::NotNewer:
    case UpdateRun::Outcome::NoFiles:
        return 0;
    case UpdateRun::Outcome::Failed:
    case UpdateRun::Outcome::Ignored:
        break;
    }
    return 1;
}
