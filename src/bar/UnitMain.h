// UnitMain: TFrmMain, the word bar, which owns the words in play, the timers, the voice and the
// store.
#pragma once

#include "BarServices.h"
#include "DictDB.h"
#include "PlayLoop.h"
#include "SliderLogic.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class BarMenu;
class BarTray;
class DesktopDrawing;
class ProgramContext;
class QFrame;
class QLabel;
class QTimer;
class SecretTitle;
class TFrmPosSet;
class TSpVoice;

// Frameless, top-most (when asked) tool window without a task-bar entry: built in one place
// because changing Topmost Display rebuilds the flags.
Qt::WindowFlags BarWindowFlags(bool topmost);

class TFrmMain : public QWidget, public SliderTarget {
    Q_OBJECT
public:
    TFrmMain(ProgramContext& context, BarServices services, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Start-up and end, used by the program's entry.
    int PlayMode() const { return playMode_; }
    void AddTrayIcon();
    void RemoveTrayIcon();
    // Check marks only, for a start in Desktop (1) or Secret (2) display.
    void SetDisplayChecks(bool desktop, bool secret);
    void ShowOnTop();
    // Stores the settings and ends the event loop; a settings file that cannot be written is
    // reported and the program keeps running as it was.
    void ExitCommand();
    // A termination request from outside (SIGTERM): Exit without asking anything; when the
    // settings cannot be written the program still ends, other windows' titles restored.
    void TerminationRequested();

    // Operations other windows use.
    LoadResult ReloadWords(const QString& name);
    LoadResult ReloadWordRange(const QString& name, int first, int last);
    void LayoutBar();
    void ApplyMenuTexts();
    // True while a tool window is visible: the menu then does not open.
    bool ToolWindowVisible() const;
    void OpenMenu(const QPoint& globalPos);
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int value);
    bool TrayIconShown() const;
    // The window standing in for the tray icon where no tray host exists; null otherwise.
    QWidget* TrayHandle() const;

    // What the timers call.
    void Timer1Timer();
    void Timer2Timer();

    // Menu commands (each item's triggered signal; the check mark has already changed).
    void H11Click();
    void H12Click();
    void H15Click();
    void H16Click();
    void P11Click();
    void P13Click();
    void D11Click();
    void D12Click();
    void O11Click();
    void O12Click();
    void O21Click();
    void O22Click();
    void O31Click();
    void O41Click();

    // SliderTarget: the popup's moves reach the bar here.
    int SliderValue(SliderMode mode) const override;
    void ApplySliderValue(SliderMode mode, int value) override;
    int SliderWordCount() const override;
    void SliderClosed(SliderMode mode) override;

private:
    PlayLoop loop_;

public:
    // The bar's state, shared with the other windows.
    QStringList& Words;
    QStringList& Pinyins;
    QStringList& Explanations;
    int& PlayIndex;
    QString DbName;
    QString DataFolder;
    std::unique_ptr<TDictDB> DictDB;
    std::unique_ptr<TSpVoice> Voice;
    std::unique_ptr<DesktopDrawing> ScreenCanvas;
    std::unique_ptr<SecretTitle> ActiveTitle;

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* l_Word = nullptr;
    QLabel* l_left = nullptr;
    QLabel* l_Yb = nullptr;
    QLabel* l_right = nullptr;
    QLabel* l_comm = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    BarMenu* PopupMenu1 = nullptr;
    QPointer<TFrmPosSet> FrmPosSet;

    // Tests make Random order predictable with this.
    void SetRandomSource(PlayLoop::RandomSource source) {
        loop_.SetRandomSource(std::move(source));
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Exit(bool interactive);
    void BuildControls();
    void ConnectMenu();
    void ChooseVoice();
    void ReadSettings();
    void ApplyLabelFonts(bool leadIsChinese);
    PlayOptions Options() const;
    void ShowStep(const StepResult& step);
    QString HintText() const;
    void DragImage(QMouseEvent* event);
    void MoveToolWindows();
    void ShowBarInFront();
    void ShowSecretNotice();
    void OpenSlider(SliderMode mode);
    void Message(const QString& text, bool warning);
    QString MainText(const char* key) const;
    HttpClient& Http();

    ProgramContext& context_;
    BarServices services_;
    BarTray* tray_ = nullptr;
    HttpClient* ownHttp_ = nullptr;
    int playMode_ = 0;
    int replayCount_ = 0;
    int alphaBlendValue_ = 255;
    QPoint dragStart_;
    bool upgrading_ = false;
    bool exiting_ = false;
};
