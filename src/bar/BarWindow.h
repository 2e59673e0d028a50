// SPDX-License-Identifier: GPL-3.0-or-later
// BarWindow: the word bar's window: the view of BarCore with its labels, menu, tray
// icon and tool windows.
#pragma once

#include "BarCore.h"
#include "BarMenuTable.h"

#include <QWidget>

#include <functional>

class BarMenu;
class BarTray;
class HttpClient;
class ProgramContext;
class QFrame;
class QLabel;
class QToolButton;
class ToneLabel;
class ToolWindows;

// Where a window of the given size at `wanted` keeps at least `grab` pixels of its width and its
// full height on one of the screens: `wanted` itself when it does, else the nearest such place.
QPoint KeepOnScreen(const QRect& wanted, const QList<QRect>& screens, int grab);

// The windows the menu opens that live outside the bar's library; the program's wiring hands
// them in, and an item without its opener does nothing.
struct BarOpeners {
    std::function<void()> About, Skin, Search, Editor, Lookup, Challenge, Translation, Conversion,
        Preferences, Progress;
};

class BarWindow : public QWidget {
    Q_OBJECT
public:
    BarWindow(ProgramContext& context, BarServices services, QWidget* parent = nullptr);
    ~BarWindow() override;

    // What the bar shows and plays; the other windows get their hosts from its parts.
    BarCore& Core() { return core_; }
    const BarCore& Core() const { return core_; }
    // The registry every tool window is opened through.
    ToolWindows& Tools() { return *tools_; }
    void SetOpeners(BarOpeners openers) { openers_ = std::move(openers); }

    // Start-up and end, used by the program's entry.
    void RestoreDisplayMode();
    // On the first start: the bar's hint tells, once, that every command is in the right-click
    // menu (shown by itself for a while, and kept in the hint until the menu is first opened).
    void ShowMenuHintOnce();
    // The update check of [App] CheckUpdates at start: it speaks only when a newer release exists.
    void CheckForUpdateAtStart() { CheckForUpdate(true); }
    void AddTrayIcon();
    void RemoveTrayIcon();
    void ShowOnTop();
    // Stores the settings and ends the event loop; a settings file that cannot be written is
    // reported and the program keeps running as it was.
    void ExitCommand();
    // A termination request from outside (SIGTERM): Exit without asking anything; when the
    // settings cannot be written the program still ends, other windows' titles restored.
    void TerminationRequested();

    void LayoutBar();
    void ApplyMenuTexts();
    void OpenMenu(const QPoint& globalPos);
    int AlphaBlendValue() const { return core_.Play().Opacity(); }
    bool TrayIconShown() const;
    // The window standing in for the tray icon where no tray host exists; null otherwise.
    QWidget* TrayHandle() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct BarMenuTable;

    BarPlay& play() { return core_.Play(); }
    void Exit(bool interactive);
    void BuildControls();
    void BuildBackdrop();
    void BuildLabels();
    void BuildMenuAndTray();
    void ConnectCore();
    void MirrorOptions();
    void ApplyLabelFonts(bool leadIsChinese);
    void ShowStep(const StepResult& step);
    void ShowFollow(const QString& follow);
    // Sets the label's size to its text and its top so that it stands in the bar's middle.
    static void CentreOnBar(QLabel* label);
    void ShowDisplayMode(DisplayMode mode);
    // The bar's tool tip: the vocabulary, the position and the word shown.
    QString HintText() const;
    QString HintFor(const QString& lead, const QString& pinyin, const QString& follow) const;
    // The first example sentence of the word on display, for the tool tip; empty when none.
    QString ExampleHint() const;
    void RefreshHint();
    QString MenuHintText() const;
    // The menu has been found: the hint no longer points to it.
    void ForgetMenuHint();
    void KeepBarOnScreen(int grab);
    void OpenAddress(const QString& address);
    void TellSpeechLimitsOnce();
    void DragImage(QMouseEvent* event);
    void ShowBarInFront();
    void SetTopmost(bool on);
    void ApplyTopmost();
    void Message(const QString& text, bool warning);
    QString MainText(const char* key) const;
    HttpClient& Http();

    // The menu's commands (BarMenuTable.cpp names them).
    static void Open(const std::function<void()>& opener);
    void OpenManual();
    // [Common] FaqLink or HomeLink.
    void OpenLanguageLink(const char* key);
    // quiet: no word when the check fails or finds nothing newer.
    void CheckForUpdate(bool quiet = false);
    void Mute(bool on);
    void OpenSlider(SliderMode mode);
    // Without a voice the [Main] text of noVoiceKey, else the slider in that mode.
    void OpenVoiceSlider(SliderMode mode, const char* noVoiceKey);
    void OpenDesktopSettings();
    // The vocabulary chooser, the word list and the Bookmark menu with its editor.
    // Marks the bookmark items as out of date; they are built when the menu opens.
    void LoadBookmarkMenu();
    void BuildBookmarkItems();
    void MirrorBookmarks();
    void OpenChooser();
    void OpenWordList();
    void OpenBookmarkEditor();
    // The learner's answer to the word on the bar (its controls, the Play items and keys).
    void Answer(ReviewRating rating);
    // Shows the meaning held back (Space, the reveal control, the Play item).
    void Reveal();
    void MirrorLearning();
    void MirrorReveal();
    void BuildLearnControls();
    void ApplyLearnTexts();
    // Places the visible controls at the bar's left end; returns the room they take.
    int PlaceLearnControls();
    // A notice of the Learn round for the step that follows.
    void QueueBarNotice(const QString& text) { pendingNotice_ = text; }

    ProgramContext& context_;
    BarServices services_;
    BarCore core_;
    BarOpeners openers_;
    QFrame* panel_ = nullptr;
    QLabel* backdrop_ = nullptr;
    ToneLabel* wordLabel_ = nullptr;
    QLabel* leftBracket_ = nullptr;
    ToneLabel* pinyinLabel_ = nullptr;
    QLabel* rightBracket_ = nullptr;
    QLabel* explanationLabel_ = nullptr;
    QToolButton* knowButton_ = nullptr;
    QToolButton* againButton_ = nullptr;
    QToolButton* revealButton_ = nullptr;
    BarMenu* menu_ = nullptr;
    ToolWindows* tools_ = nullptr;
    BarTray* tray_ = nullptr;
    HttpClient* ownHttp_ = nullptr;
    bool bookmarkItemsStale_ = true;
    QPoint dragStart_;
    bool upgrading_ = false;
    bool exiting_ = false;
    bool exitSaveTold_ = false; // an Exit could not save the settings and said so
    bool noSoundTold_ = false;
    bool pinyinVoiceTold_ = false;
    QString follow_;        // the explanation shown, whole
    QString pendingNotice_; // the round's notice for the next step
    QString stepNotice_;    // ... and for the step shown
    bool menuHintPending_ = false;
};
