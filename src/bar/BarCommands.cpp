// BarCommands: the commands of the bar's menu, the slider popup's side of the bar, and Exit.
#include "UnitMain.h"

#include "BarMenu.h"
#include "BarSettings.h"
#include "DesktopDrawing.h"
#include "DesktopShell.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "NetworkError.h"
#include "ProgramContext.h"
#include "SecretTitle.h"
#include "SpVoice.h"
#include "UnitPosSet.h"
#include "UpdateCheck.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopedValueRollback>
#include <QTimer>

void TFrmMain::ConnectMenu() {
    const std::pair<QAction*, void (TFrmMain::*)()> commands[] = {
        {PopupMenu1->H11, &TFrmMain::H11Click},   {PopupMenu1->H12, &TFrmMain::H12Click},
        {PopupMenu1->H15, &TFrmMain::H15Click},   {PopupMenu1->H16, &TFrmMain::H16Click},
        {PopupMenu1->P11, &TFrmMain::P11Click},   {PopupMenu1->P13, &TFrmMain::P13Click},
        {PopupMenu1->D11, &TFrmMain::D11Click},   {PopupMenu1->D12, &TFrmMain::D12Click},
        {PopupMenu1->O11, &TFrmMain::O11Click},   {PopupMenu1->O12, &TFrmMain::O12Click},
        {PopupMenu1->O21, &TFrmMain::O21Click},   {PopupMenu1->O22, &TFrmMain::O22Click},
        {PopupMenu1->O31, &TFrmMain::O31Click},   {PopupMenu1->O41, &TFrmMain::O41Click},
        {PopupMenu1->E1, &TFrmMain::ExitCommand},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, command);
}

void TFrmMain::H11Click() {
    services_.Shell->Open(context_.ProgramFolder() + QStringLiteral("help/index.html"));
}

void TFrmMain::H12Click() {
    services_.Shell->Open(context_.LangText(QStringLiteral("Common"), QStringLiteral("FaqLink")));
}

void TFrmMain::H16Click() {
    services_.Shell->Open(context_.LangText(QStringLiteral("Common"), QStringLiteral("HomeLink")));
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
        services_.Shell->StartDetached(UpdaterPath(context_), {QStringLiteral("1")});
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

void TFrmMain::P11Click() {
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
    PopupMenu1->P11->setChecked(!Timer1->isActive());
}

void TFrmMain::P13Click() {
    if (!Voice) {
        PopupMenu1->P13->setChecked(false);
        Message(MainText("Msg03"), false);
        return;
    }
    if (PopupMenu1->P13->isChecked())
        Voice->Pause();
    else
        Voice->Resume();
}

void TFrmMain::D11Click() {
    if (PopupMenu1->D11->isChecked()) {
        if (PopupMenu1->D12->isChecked())
            PopupMenu1->D12->trigger();
        hide();
        AddTrayIcon();
        return;
    }
    if (ScreenCanvas)
        ScreenCanvas->RefreshDesktop();
    ShowBarInFront();
    RemoveTrayIcon();
}

void TFrmMain::D12Click() {
    if (PopupMenu1->D12->isChecked()) {
        if (PopupMenu1->D13->isChecked())
            PopupMenu1->D13->trigger();
        if (PopupMenu1->D11->isChecked())
            PopupMenu1->D11->trigger();
        hide();
        AddTrayIcon();
        if (ActiveTitle)
            ShowSecretNotice();
        return;
    }
    if (ActiveTitle)
        ActiveTitle->Restore();
    ShowBarInFront();
    RemoveTrayIcon();
}

void TFrmMain::O11Click() {
    if (!Voice) {
        Message(MainText("Msg04"), false);
        return;
    }
    OpenSlider(SliderMode::SpeakRate);
}

void TFrmMain::O12Click() {
    if (!Voice) {
        Message(MainText("Msg07"), false);
        return;
    }
    OpenSlider(SliderMode::VoiceVolume);
}

void TFrmMain::O21Click() {
    OpenSlider(SliderMode::PlayInterval);
}

void TFrmMain::O22Click() {
    Timer1->stop();
    OpenSlider(SliderMode::PlayProgress);
}

void TFrmMain::O31Click() {
    OpenSlider(SliderMode::Transparency);
}

void TFrmMain::O41Click() {
    const bool topmost = PopupMenu1->O41->isChecked();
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
    if (!FrmPosSet) {
        FrmPosSet = new TFrmPosSet(*this, context_, this);
        connect(FrmPosSet, &TFrmPosSet::Closed, this, [this] {
            FrmPosSet->deleteLater();
            FrmPosSet = nullptr;
        });
    }
    FrmPosSet->OpenInMode(mode);
}

int TFrmMain::SliderValue(SliderMode mode) const {
    switch (mode) {
    case SliderMode::Transparency:
        return alphaBlendValue_;
    case SliderMode::PlayInterval:
        return Timer1->interval();
    case SliderMode::SpeakRate:
        return Voice ? Voice->Rate() : 0;
    case SliderMode::VoiceVolume:
        return Voice ? Voice->Volume() : 0;
    case SliderMode::PlayProgress:
        return PlayIndex + 1;
    }
    return 0;
}

void TFrmMain::ApplySliderValue(SliderMode mode, int value) {
    switch (mode) {
    case SliderMode::Transparency:
        SetAlphaBlendValue(value);
        break;
    case SliderMode::PlayInterval:
        Timer1->setInterval(value);
        break;
    case SliderMode::SpeakRate:
        if (Voice)
            Voice->SetRate(value);
        break;
    case SliderMode::VoiceVolume:
        if (Voice)
            Voice->SetVolume(value);
        break;
    case SliderMode::PlayProgress:
        PlayIndex = value - 1;
        break;
    }
}

int TFrmMain::SliderWordCount() const {
    return static_cast<int>(Words.size());
}

void TFrmMain::SliderClosed(SliderMode mode) {
    // Play Progress held the play still; closing starts it again, even after a Pause.
    if (mode != SliderMode::PlayProgress)
        return;
    Timer1->start();
    PopupMenu1->P11->setChecked(false);
}

void TFrmMain::ExitCommand() {
    Exit(true);
}

void TFrmMain::TerminationRequested() {
    Exit(false);
}

void TFrmMain::Exit(bool interactive) {
    if (exiting_) {
        QCoreApplication::quit();
        return;
    }
    const bool desktop = PopupMenu1->D11->isChecked();
    const bool secret = PopupMenu1->D12->isChecked();
    BarSettings settings;
    settings.DbName = DbName;
    settings.PlayIndex = PlayIndex;
    settings.PlayMode = secret ? 2 : desktop ? 1 : 0;
    settings.DelayShow = PopupMenu1->D13->isChecked();
    settings.Exchange = PopupMenu1->D14->isChecked();
    settings.Big5Show = PopupMenu1->D15->isChecked();
    settings.PlaySpeed = Timer1->interval();
    settings.ReplayCount = replayCount_;
    settings.Transparent = alphaBlendValue_;
    settings.PlaySpeakSpeed = Voice ? Voice->Rate() : 0;
    // Everything is written before anything is torn down: when the settings cannot be
    // stored, the program keeps running whole, its tray icon and title display included.
    try {
        settings.Write(context_, Voice != nullptr);
        context_.ConfigFlush();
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
    if (desktop && ScreenCanvas)
        ScreenCanvas->RefreshDesktop();
    if (secret && ActiveTitle)
        ActiveTitle->Restore();
    ScreenCanvas.reset();
    Timer1->stop();
    Timer2->stop();
    if (Voice)
        Voice->Close();
    Voice.reset();
    // An update check may be waiting further down the stack: it ends with a failure, which
    // is not shown any more; the client itself goes with the bar.
    if (services_.Http)
        services_.Http->Abort();
    if (ownHttp_)
        ownHttp_->Abort();
    QCoreApplication::quit();
}
