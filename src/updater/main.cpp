// SPDX-License-Identifier: GPL-3.0-or-later
// LingtideUpd: the updater's entry. Started with any argument (the bar passes "1") it uses the
// release description the bar has just fetched; without one it checks for itself. "--apply"
// updates without a window.
#include "ApplyMode.h"
#include "FolderLayout.h"
#include "HttpFetcher.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "QtDesktopShell.h"
#include "QtDialogs.h"
#include "Settings.h"
#include "UpdateRun.h"
#include "UpdaterSkin.h"
#include "UpdaterWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QStringList>

#include <memory>

namespace {

bool Has(const QStringList& arguments, const char* option) {
    return arguments.contains(QLatin1String(option));
}

int RunWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const UpdateRun::StartMode startMode = QCoreApplication::arguments().size() > 1
                                               ? UpdateRun::StartMode::ReleaseFetched
                                               : UpdateRun::StartMode::FullCheck;

    ProgramContext context(RunningFolderLayout());
    ReadProgramSettings(context);
    context.OpenLanguageFile(context.LangId);
    context.InfoCaption = context.LangText(QStringLiteral("Common"), QStringLiteral("Information"));
    context.WarnCaption = context.LangText(QStringLiteral("Common"), QStringLiteral("Warning"));

    // An installed copy belongs to the package manager: replacing its files would fail, or
    // fight the next package upgrade.
    if (context.PerUserData()) {
        QtDialogs dialogs;
        dialogs.Message(
            nullptr, context.LangText(QStringLiteral("Upgrade"), QStringLiteral("PackageManaged")),
            context.InfoCaption, Dialogs::Icon::Information);
        return 0;
    }

    int status = 0;
    {
        HttpFetcher fetcher;
        const std::unique_ptr<ProcessControl> processes = CreateProcessControl();
        UpdateRun run(context, fetcher, *processes, startMode);
        QtDialogs dialogs;
        QtDesktopShell shell;
        UpdaterWindow window(context, run, dialogs, shell);
        ApplyUpdaterSkin(&window, context.SkinIndex);
        QObject::connect(&window, &UpdaterWindow::Finished, &app, &QCoreApplication::quit);
        if (const QScreen* screen = window.screen()) {
            const QRect area = screen->availableGeometry();
            window.move(area.x() + (area.width() - window.width()) / 2,
                        area.y() + (area.height() - window.height()) / 2);
        }
        window.show();
        status = app.exec();
    }
    context.CloseLanguageFile();
    context.CloseConfigFile();
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (Has(arguments, "--apply")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        if (RunningFolderLayout().PerUserData) {
            out << "LingtideUpd: this copy was installed by the system's package manager, which "
                   "updates it\n";
            return 1;
        }
        return RunApplyMode(ProgramFolder(), out);
    }
    if (Has(arguments, "--help")) {
        QTextStream out(stdout);
        out << "Usage: LingtideUpd [1 | --apply]\n"
               "  Without arguments the update window checks the update folder itself; with any\n"
               "  argument (Lingtide passes 1) it uses the release description Lingtide has just\n"
               "  saved in data/version.ini.\n"
               "  --apply checks for a newer signed release and installs it without a window.\n"
               "  The log goes to standard output; the exit status is 0 when the program is up\n"
               "  to date afterwards and 1 when the update failed.\n";
        return 0;
    }
    return RunWindow(argc, argv);
}
