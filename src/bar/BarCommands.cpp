// SPDX-License-Identifier: GPL-3.0-or-later
// BarCommands: the commands of the bar's menu, the slider popup's side of the bar, and Exit.
#include "BarWindow.h"

#include "BarLook.h"
#include "BarMenu.h"
#include "BarVoice.h"
#include "DesktopSettingsWindow.h"
#include "DesktopShell.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "NetworkError.h"
#include "ProgramContext.h"
#include "Settings.h"
#include "Skins.h"
#include "SliderPopup.h"
#include "TextTools.h"
#include "ToolWindows.h"
#include "UpdateCheck.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QScopedValueRollback>

void BarWindow::MirrorOptions() {
    // The bookmark items' ticks too: Recent and range play change with the options.
    MirrorBookmarks();
}

void BarWindow::ShowDisplayMode(DisplayMode mode) {
    if (mode == DisplayMode::Bar) {
        ShowBarInFront();
        RemoveTrayIcon();
        return;
    }
    hide();
    AddTrayIcon();
}

void BarWindow::Open(const std::function<void()>& opener) {
    if (opener)
        opener();
}

void BarWindow::OpenManual() {
    OpenAddress(context_.ProgramFolder() + QStringLiteral("help/index.html"));
}

void BarWindow::OpenLanguageLink(const char* key) {
    OpenAddress(context_.LangText(QStringLiteral("Common"), QLatin1String(key)));
}

void BarWindow::CheckForUpdate(bool quiet) {
    // The download keeps events flowing, so the item can be chosen again while it waits.
    if (upgrading_)
        return;
    UpdateCheckResult result;
    {
        const QScopedValueRollback busy(upgrading_, true);
        result = RunUpdateCheck(context_, Http());
    }
    if (exiting_ || (quiet && result.Result != UpdateCheckResult::Newer))
        return;
    switch (result.Result) {
    case UpdateCheckResult::Failed:
        Message(NetworkFailureText(context_, QStringLiteral("Main"), QStringLiteral("Msg05"),
                                   result.Error),
                true);
        break;
    case UpdateCheckResult::Newer:
        if (!services_.Shell->StartDetached(UpdaterPath(context_), {QStringLiteral("1")}))
            Message(context_.LangText(QStringLiteral("Common"), QStringLiteral("ErrorMsg")) +
                        QStringLiteral("%1 could not be started.")
                            .arg(QDir::toNativeSeparators(UpdaterPath(context_))),
                    true);
        break;
    case UpdateCheckResult::NotNewer:
        Message(MainText("Msg06"), false);
        break;
    }
}

HttpClient& BarWindow::Http() {
    if (services_.Http)
        return *services_.Http;
    if (!ownHttp_)
        ownHttp_ = new HttpClient(this);
    return *ownHttp_;
}

void BarWindow::Mute(bool on) {
    if (!play().SetMute(on))
        Message(MainText("Msg03"), false);
    else
        TellSpeechLimitsOnce();
}

void BarWindow::OpenVoiceSlider(SliderMode mode, const char* noVoiceKey) {
    if (!play().Voice()) {
        Message(MainText(noVoiceKey), false);
        return;
    }
    TellSpeechLimitsOnce();
    OpenSlider(mode);
}

void BarWindow::SetTopmost(bool on) {
    play().SetTopmost(on);
    ApplyTopmost();
}

void BarWindow::ApplyTopmost() {
    const bool topmost = play().Options().Topmost;
    const QRect geometry = this->geometry();
    const bool visible = isVisible();
    // New flags take effect only when the window is shown again.
    setWindowFlags(BarWindowFlags(topmost));
    setGeometry(geometry);
    if (!visible)
        return;
    show();
    if (topmost) {
        raise();
        activateWindow();
    }
}

// One popup at a time, shown by OpenInMode, which sets its texts and range for the mode.
void BarWindow::OpenSlider(SliderMode mode) {
    auto* popup = tools_->Find<SliderPopup>();
    if (!popup) {
        popup = new SliderPopup(play(), context_, this);
        tools_->Register(popup);
    }
    tools_->Place(popup);
    popup->OpenInMode(mode);
}

void BarWindow::OpenDesktopSettings() {
    tools_->Open<DesktopSettingsWindow>(
        [this] { return new DesktopSettingsWindow(play(), context_, *services_.Dialog, this); },
        {true, ToolWindows::IfOpen::Raise});
}

void BarWindow::ExitCommand() {
    Exit(true);
}

void BarWindow::TerminationRequested() {
    Exit(false);
}

void BarWindow::Exit(bool interactive) {
    if (exiting_) {
        QCoreApplication::exit(0);
        return;
    }
    // Exit from the menu lets each open window ask about unsaved work first; a window kept
    // open keeps the whole program running. Asked from outside (the updater, the session
    // ending), nobody is there to answer: the program ends without questions.
    if (interactive && !tools_->CloseAll())
        return;
    // Everything is written before anything is torn down: when the settings cannot be
    // stored, the program keeps running whole, its tray icon and title display included.
    try {
        core_.WriteExitSettings(CurrentSkin());
    } catch (const IniWriteError& error) {
        // Asked from outside, nobody waits for an answer: end anyway, the windows restored.
        // From the menu the failure is told once: the first time the program keeps running
        // (the file may be mended meanwhile); an Exit after that, or one with a config.ini that
        // was refused at start (nothing can mend that in this run), ends the program.
        if (interactive && !exitSaveTold_) {
            exitSaveTold_ = true;
            const bool refused = ConfigRefusal(context_) != IniFile::Refusal::None;
            Message(refused ? FormatText(context_.LangText(QStringLiteral("Limits"),
                                                           QStringLiteral("ConfigNotSaved")),
                                         {QDir::toNativeSeparators(context_.ConfigPath())})
                            : QString::fromUtf8(error.what()),
                    true);
            if (!refused)
                return;
        }
        qWarning().noquote() << "Lingtide: settings not saved:" << QString::fromUtf8(error.what());
    }
    exiting_ = true;
    RemoveTrayIcon();
    core_.Shutdown();
    // An update check may be waiting further down the stack: it ends with a failure, which
    // is not shown any more; the client itself goes with the bar.
    if (services_.Http)
        services_.Http->Abort();
    if (ownHttp_)
        ownHttp_->Abort();
    // exit, not quit: quit would close the windows first, and a window may ask a question
    // that nobody answers.
    QCoreApplication::exit(0);
}
