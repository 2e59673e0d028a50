// BarCommands: the commands of the bar's menu, the slider popup's side of the bar, and Exit.
#include "UnitMain.h"

#include "BarLook.h"
#include "BarMenu.h"
#include "DesktopShell.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "NetworkError.h"
#include "ProgramContext.h"
#include "SpVoice.h"
#include "ToolWindows.h"
#include "UnitAbout.h"
#include "UnitDesk.h"
#include "UnitPosSet.h"
#include "UnitSearch.h"
#include "UnitSelfMake.h"
#include "UnitSkin.h"
#include "UnitTestSet.h"
#include "UpdateCheck.h"

#include "UnitConv.h"
#include "UnitLookup.h"
#include "UnitTrans.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QScopedValueRollback>

void TFrmMain::ConnectMenu() {
    const std::pair<QAction*, void (TFrmMain::*)()> commands[] = {
        {PopupMenu1->H11, &TFrmMain::H11Click}, {PopupMenu1->H12, &TFrmMain::H12Click},
        {PopupMenu1->H15, &TFrmMain::H15Click}, {PopupMenu1->H16, &TFrmMain::H16Click},
        {PopupMenu1->O11, &TFrmMain::O11Click}, {PopupMenu1->O12, &TFrmMain::O12Click},
        {PopupMenu1->O22, &TFrmMain::O22Click}, {PopupMenu1->E1, &TFrmMain::ExitCommand},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, command);

    // The options live in the core; the check marks follow it through MirrorOptions.
    BarCore* core = &core_;
    const std::pair<QAction*, void (BarCore::*)(bool)> options[] = {
        {PopupMenu1->P12, &BarCore::SetRandom},
        {PopupMenu1->D13, &BarCore::SetDelay},
        {PopupMenu1->D14, &BarCore::SetExchange},
        {PopupMenu1->D15, &BarCore::SetTraditional},
    };
    for (const auto& [action, setter] : options)
        connect(action, &QAction::triggered, core, setter);
    connect(PopupMenu1->P11, &QAction::triggered, core, &BarCore::TogglePause);
    connect(PopupMenu1->P13, &QAction::triggered, this, &TFrmMain::P13Click);
    connect(PopupMenu1->D11, &QAction::triggered, core, [core](bool on) {
        core->SetDisplayMode(on ? DisplayMode::Desktop : DisplayMode::Bar);
    });
    connect(PopupMenu1->D12, &QAction::triggered, core,
            [core](bool on) { core->SetDisplayMode(on ? DisplayMode::Secret : DisplayMode::Bar); });
    connect(PopupMenu1->O21, &QAction::triggered, this,
            [this] { OpenSlider(SliderMode::PlayInterval); });
    connect(PopupMenu1->O31, &QAction::triggered, this,
            [this] { OpenSlider(SliderMode::Transparency); });
    connect(PopupMenu1->T12, &QAction::triggered, this, &TFrmMain::OpenChallenge);
    connect(PopupMenu1->O41, &QAction::triggered, this, [this](bool on) {
        core_.SetTopmost(on);
        ApplyTopmost();
    });

    // Desktop display settings, skin chooser and about box: each open once, not modal.
    connect(PopupMenu1->O32, &QAction::triggered, this, [this] {
        tools_->ShowOnce<TFrmDesk>(
            [this] { return new TFrmDesk(core_, context_, *services_.Dialog, this); });
    });
    connect(PopupMenu1->T15, &QAction::triggered, this, [this] {
        tools_->ShowOnce<TFrmSkin>([this] { return new TFrmSkin(context_, this); });
    });
    connect(PopupMenu1->H17, &QAction::triggered, this, [this] {
        tools_->ShowOnce<TFrmAbout>(
            [this] { return new TFrmAbout(context_, *services_.Shell, this); });
    });
    ConnectVocabularyAndBookmarkItems();
    connect(PopupMenu1->T14, &QAction::triggered, this, &TFrmMain::OpenConversion);
    connect(PopupMenu1->V12, &QAction::triggered, this, &TFrmMain::OpenSearch);
    connect(PopupMenu1->V13, &QAction::triggered, this, &TFrmMain::OpenEditor);
    connect(PopupMenu1->T11, &QAction::triggered, this, [this] { OpenLookup(); });
    connect(PopupMenu1->T13, &QAction::triggered, this, &TFrmMain::OpenTranslation);
}

// The editor and the search exist once; the command does nothing while its window is open.
void TFrmMain::OpenEditor() {
    if (tools_->Find<TFrmSelfMake>())
        return;
    auto* editor = new TFrmSelfMake(core_, context_, *services_.Dialog, this);
    editor->SetLookupOpener([this](EditorRows& rows) { OpenLookup(&rows); });
    editor->setWindowFlags(ToolWindowFlags());
    tools_->Register(editor);
    tools_->Show(editor);
}

void TFrmMain::OpenSearch() {
    if (tools_->Find<TFrmSearch>())
        return;
    auto* search = new TFrmSearch(core_, context_, *services_.Dialog, this);
    search->SetLookupOpener([this](const QString& word) { OpenLookup(nullptr, word); });
    search->setWindowFlags(ToolWindowFlags());
    tools_->Register(search);
    tools_->Show(search);
}

void TFrmMain::MirrorOptions() {
    const BarOptions& options = core_.Options();
    const std::pair<QAction*, bool> checks[] = {
        {PopupMenu1->P11, options.Paused},
        {PopupMenu1->P12, options.Random},
        {PopupMenu1->P13, options.Mute},
        {PopupMenu1->D11, options.Display == DisplayMode::Desktop},
        {PopupMenu1->D12, options.Display == DisplayMode::Secret},
        {PopupMenu1->D13, options.Delay},
        {PopupMenu1->D14, options.Exchange},
        {PopupMenu1->D15, options.Traditional},
        {PopupMenu1->O41, options.Topmost},
    };
    for (const auto& [action, on] : checks)
        action->setChecked(on);
    MirrorBookmarks();
}

void TFrmMain::ShowDisplayMode(DisplayMode mode) {
    if (mode == DisplayMode::Bar) {
        ShowBarInFront();
        RemoveTrayIcon();
        return;
    }
    hide();
    AddTrayIcon();
}

void TFrmMain::H11Click() {
    OpenAddress(context_.ProgramFolder() + QStringLiteral("help/index.html"));
}

void TFrmMain::H12Click() {
    OpenAddress(context_.LangText(QStringLiteral("Common"), QStringLiteral("FaqLink")));
}

void TFrmMain::H16Click() {
    OpenAddress(context_.LangText(QStringLiteral("Common"), QStringLiteral("HomeLink")));
}

void TFrmMain::H15Click() {
    // The download keeps events flowing, so the item can be chosen again while it waits.
    if (upgrading_)
        return;
    UpdateCheckResult result;
    {
        const QScopedValueRollback busy(upgrading_, true);
        result = RunUpdateCheck(context_, Http());
    }
    if (exiting_)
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

HttpClient& TFrmMain::Http() {
    if (services_.Http)
        return *services_.Http;
    if (!ownHttp_)
        ownHttp_ = new HttpClient(this);
    return *ownHttp_;
}

void TFrmMain::P13Click(bool checked) {
    if (!core_.SetMute(checked))
        Message(MainText("Msg03"), false);
    else
        TellSpeechLimitsOnce();
}

void TFrmMain::O11Click() {
    if (!core_.Voice) {
        Message(MainText("Msg04"), false);
        return;
    }
    TellSpeechLimitsOnce();
    OpenSlider(SliderMode::SpeakRate);
}

void TFrmMain::O12Click() {
    if (!core_.Voice) {
        Message(MainText("Msg07"), false);
        return;
    }
    TellSpeechLimitsOnce();
    OpenSlider(SliderMode::VoiceVolume);
}

void TFrmMain::O22Click() {
    core_.PausePlay();
    OpenSlider(SliderMode::PlayProgress);
}

void TFrmMain::ApplyTopmost() {
    const bool topmost = core_.Options().Topmost;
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

void TFrmMain::OpenSlider(SliderMode mode) {
    auto* popup = tools_->Find<TFrmPosSet>();
    if (!popup) {
        popup = new TFrmPosSet(core_, context_, this);
        connect(popup, &TFrmPosSet::Closed, popup, &QObject::deleteLater);
        tools_->Register(popup);
    }
    tools_->Place(popup);
    popup->OpenInMode(mode);
}

// The word challenge: one set-up window, centred (the bar hides while it is open), not
// following the bar.
void TFrmMain::OpenChallenge() {
    if (tools_->Find<TFrmTestSet>())
        return;
    auto* setup = new TFrmTestSet(core_, context_, *services_.Dialog, this);
    connect(setup, &TFrmTestSet::Closed, setup, &QObject::deleteLater);
    tools_->Register(setup, false);
    tools_->Show(setup);
}

// The conversion window: the opener does nothing while it exists.
void TFrmMain::OpenConversion() {
    if (tools_->Find<TFrmConv>())
        return;
    auto* window = new TFrmConv(core_, context_, *services_.Dialog, this);
    connect(window, &TFrmConv::Closed, window, &QObject::deleteLater);
    tools_->Register(window, false);
    tools_->Show(window);
}

void TFrmMain::OpenLookup(EditorRows* editor, const QString& word) {
    if (tools_->Find<TFrmLookup>())
        return;
    auto* window = new TFrmLookup(core_, context_, *services_.Dialog, this, editor);
    connect(window, &TFrmLookup::Closed, window, &QObject::deleteLater);
    if (editor)
        window->setWindowModality(Qt::ApplicationModal);
    tools_->Register(window, false);
    tools_->Show(window);
    window->Start(word);
}

void TFrmMain::OpenTranslation() {
    if (tools_->Find<TFrmTrans>())
        return;
    auto* window = new TFrmTrans(core_, context_, *services_.Dialog, this);
    connect(window, &TFrmTrans::Closed, window, &QObject::deleteLater);
    tools_->Register(window, false);
    tools_->Show(window);
}

void TFrmMain::ExitCommand() {
    Exit(true);
}

void TFrmMain::TerminationRequested() {
    Exit(false);
}

void TFrmMain::Exit(bool interactive) {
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
        core_.WriteExitSettings();
    } catch (const IniWriteError& error) {
        // Asked from outside, nobody waits for an answer: end anyway, the windows restored.
        if (interactive) {
            Message(QString::fromUtf8(error.what()), true);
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
