// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of Lingtide: settings and language, single instance, splash, the bar, the event loop.
#include "ActiveWindow.h"
#include "BarWindow.h"
#include "BarWiring.h"
#include "FolderLayout.h"
#include "HintWindow.h"
#include "InstanceLock.h"
#include "LingtideApplication.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "QtDesktopShell.h"
#include "QtDialogs.h"
#include "ScreenCanvas.h"
#include "Sentences.h"
#include "Settings.h"
#include "Skins.h"
#include "SoundFiles.h"
#include "Speech.h"
#include "SplashWindow.h"
#include "TerminationSignal.h"
#include "TextTools.h"
#include "ToneColours.h"

#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

// Staying on top, every workspace, the title display and the desktop overlay need X11; on a
// Wayland session the program therefore runs through XWayland unless the user chose a platform.
// Without an X server Qt falls back to Wayland rather than aborting, and the user is told what
// is missing (TellMissingX11).
bool WaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void PreferXcbOnWayland() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !WaylandSession())
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void TellMissingX11(const ProgramContext& context, Dialogs& dialogs) {
    if (QGuiApplication::platformName() == QLatin1String("xcb") || !WaylandSession())
        return;
    const QString text = context.LangText(QStringLiteral("Main"), QStringLiteral("NoX11"));
    qWarning("Lingtide: %s", qUtf8Printable(text));
    dialogs.Message(nullptr, text, context.WarnCaption, Dialogs::Icon::Warning);
}

void ReadProgramValues(ProgramContext& context) {
    ReadProgramSettings(context);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        context.ScreenWidth = screen->geometry().width();
        context.ScreenHeight = screen->geometry().height();
    }

    context.OpenLanguageFile(context.LangId);
    context.AppName = context.LangText(QStringLiteral("Desc"), QStringLiteral("AppName"));
    context.InfoCaption = context.LangText(QStringLiteral("Common"), QStringLiteral("Information"));
    context.WarnCaption = context.LangText(QStringLiteral("Common"), QStringLiteral("Warning"));
    context.RunMsg = context.LangText(QStringLiteral("Common"), QStringLiteral("RunMsg"));
}

void ShowSplash(const ProgramContext& context, DesktopShell& shell, Dialogs& dialogs) {
    const QString caption = context.AppName + u' ' + context.AppVersion + u' ' +
                            context.LangText(QStringLiteral("Logo"), QStringLiteral("Edition"));
    const QString homeLink = context.LangText(QStringLiteral("Common"), QStringLiteral("HomeLink"));
    SplashWindow splash(caption, context.ProgramFolder() + QStringLiteral("img/logo.png"), [&] {
        // Without a browser nothing would happen: name the address instead.
        if (!shell.Open(homeLink))
            dialogs.Message(
                &splash,
                FormatText(context.LangText(QStringLiteral("Main"), QStringLiteral("OpenFailed")),
                           {homeLink}),
                context.WarnCaption, Dialogs::Icon::Warning);
    });
    splash.show();
    splash.repaint();
    DelayWithMessages(2000);
    splash.hide();
}

void SetInterfaceLanguage(LingtideApplication& app, const ProgramContext& context) {
    // English needs none; elsewhere a missing translation leaves Qt's texts in English.
    if (context.LangId != QLatin1String("en"))
        InstallQtTranslations(app, context.LangId);
    // Menus and dialogs read from the right in Arabic; the bar itself places its labels by hand.
    if (context.LangId == QLatin1String("ar"))
        app.setLayoutDirection(Qt::RightToLeft);
}

// Without its own data folder the program still runs on the shipped settings, but it could
// keep nothing the user changes: said at once rather than found out at Exit. So is a
// config.ini that cannot be used, named with the reason; it is left as it is and the program
// runs on the defaults.
void TellUnusableData(const ProgramContext& context, Dialogs& dialogs, bool seeded,
                      const QString& seedError) {
    if (!seeded)
        dialogs.Message(
            nullptr,
            FormatText(context.LangText(QStringLiteral("Main"), QStringLiteral("NoDataFolder")),
                       {seedError}),
            context.WarnCaption, Dialogs::Icon::Warning);
    if (const QString refused = ConfigRefusalText(context); !refused.isEmpty())
        dialogs.Message(nullptr, refused, context.WarnCaption, Dialogs::Icon::Warning);
}

BarServices ServicesOf(ProgramContext& context, SpeechEngine* speech, SoundFilePlayer* sounds,
                       ActiveWindowTitles* titles, Dialogs& dialogs, DesktopShell& shell) {
    BarServices services;
    services.Speech = speech;
    services.Sounds = sounds;
    services.Titles = titles;
    services.Dialog = &dialogs;
    services.Shell = &shell;
    services.CreateScreenCanvas = [&context](const DesktopPlacement& placement) {
        return std::make_unique<ScreenCanvas>(context, placement);
    };
    // The sentences' index is made at the first word shown.
    auto sentences =
        std::make_shared<SentenceIndex>(SentenceIndex::PathIn(context.ProgramFolder()));
    services.ExampleOf = [&context, sentences](const QString& word, bool traditional) {
        return ExampleTip(
            *sentences, word, traditional,
            context.LangText(QStringLiteral("Learner"), QStringLiteral("BarExample")));
    };
    return services;
}

// The bar's first steps once it is wired: its title, the display mode of the last run, and
// the update check, looked for once the bar runs so that a slow or absent network never delays
// the start.
void StartBar(BarWindow& bar, const ProgramContext& context, const QString& title) {
    bar.setWindowTitle(title);
    bar.RestoreDisplayMode();
    bar.ShowMenuHintOnce();
    if (ReadSettingFlag(context, Settings::CheckUpdatesAtStart))
        QTimer::singleShot(3000, &bar, &BarWindow::CheckForUpdateAtStart);
}

} // namespace

int main(int argc, char* argv[]) {
    PreferXcbOnWayland();
    LingtideApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Lingtide"));

    const FolderLayout layout = RunningFolderLayout();
    QString seedError;
    const bool seeded = SeedUserData(layout, &seedError);
    ProgramContext context(layout);
    ReadProgramValues(context);
    SetInterfaceLanguage(app, context);
    const QString title = context.AppName + u' ' + context.AppVersion;
    QtDialogs dialogs;
    QtDesktopShell shell;
    app.SetErrorReport(&dialogs, context.WarnCaption);
    TellUnusableData(context, dialogs, seeded, seedError);

    InstanceLock lock(QStringLiteral("LINGTIDE") + context.AppVersion);
    // One running copy per data folder, whatever TMPDIR each was started with and whichever
    // program folder it runs from: two copies would write the same settings, the last to end
    // silently undoing the other's.
    InstanceLock folderLock(QStringLiteral("LINGTIDE folder ") + DataFolderKey(layout),
                            {context.DataFolder(),
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Lingtide")});
    if (!lock.TryLock() || !folderLock.TryLock()) {
        dialogs.Message(nullptr, context.RunMsg, context.WarnCaption, Dialogs::Icon::Warning);
        return 0;
    }

    ShowSplash(context, shell, dialogs);
    TellMissingX11(context, dialogs);

    const std::unique_ptr<SpeechEngine> speech = CreateSpeechEngine();
    const std::unique_ptr<SoundFilePlayer> sounds = CreateSoundFilePlayer();
    const std::unique_ptr<ActiveWindowTitles> titles = CreateActiveWindowTitles();
    // The skin and the tool tips are in place before the bar first shows itself.
    ApplySkin(context.SkinIndex);
    SetCurrentToneScheme(ToneSchemeOf(ReadSettingInt(context, Settings::ToneColours)));
    HintWindow hints(context.LangText(QStringLiteral("Common"), QStringLiteral("ChineseFont")));
    auto bar = std::make_unique<BarWindow>(
        context, ServicesOf(context, speech.get(), sounds.get(), titles.get(), dialogs, shell));
    WireBarWindows(*bar, context, dialogs, shell);
    // Asked to end from outside (the updater, a log-out): save as Exit does. Caught before the
    // bar shows itself, so that a request in the first moments is kept for the event loop
    // instead of ending the program unsaved.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::Requested, bar.get(),
                     &BarWindow::TerminationRequested);
    StartBar(*bar, context, title);

    const int code = app.exec();
    bar.reset();
    context.CloseLanguageFile();
    context.CloseConfigFile();
    folderLock.Release();
    lock.Release();
    return code == 0 ? 0 : code;
}
