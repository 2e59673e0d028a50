// UnitMain: TFrmMain, the word bar's window: the view of BarCore with its labels, menu, tray
// icon and tool windows.
#pragma once

#include "BarCore.h"

#include <QWidget>

class BarMenu;
class EditorRows;
class BarTray;
class HttpClient;
class ProgramContext;
class QFrame;
class QLabel;
class ToolWindows;

// Where a window of the given size at `wanted` keeps at least `grab` pixels of its width and its
// full height on one of the screens: `wanted` itself when it does, else the nearest such place.
QPoint KeepOnScreen(const QRect& wanted, const QList<QRect>& screens, int grab);

class TFrmMain : public QWidget {
    Q_OBJECT
public:
    TFrmMain(ProgramContext& context, BarServices services, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // What the bar shows and plays; the other windows get their hosts from it.
    BarCore& Core() { return core_; }
    const BarCore& Core() const { return core_; }
    ToolWindows& Tools() { return *tools_; }

    // Start-up and end, used by the program's entry.
    void RestoreDisplayMode();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void ShowOnTop();
    // Stores the settings and ends the event loop; a settings file that cannot be written is
    // reported and the program keeps running as it was.
    void ExitCommand();
    void OpenConversion();
    // The dictionary lookup, once: from the menu without Add and Replace; from the editor's
    // More... modal, beside it, writing into its rows (editor); from the search window's More...
    // for its word.
    void OpenLookup(EditorRows* editor = nullptr, const QString& word = QString());
    void OpenTranslation();
    // A termination request from outside (SIGTERM): Exit without asking anything; when the
    // settings cannot be written the program still ends, other windows' titles restored.
    void TerminationRequested();

    void LayoutBar();
    void ApplyMenuTexts();
    void OpenMenu(const QPoint& globalPos);
    int AlphaBlendValue() const { return core_.Opacity(); }
    bool TrayIconShown() const;
    // The window standing in for the tray icon where no tray host exists; null otherwise.
    QWidget* TrayHandle() const;

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* l_Word = nullptr;
    QLabel* l_left = nullptr;
    QLabel* l_Yb = nullptr;
    QLabel* l_right = nullptr;
    QLabel* l_comm = nullptr;
    BarMenu* PopupMenu1 = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Exit(bool interactive);
    void BuildControls();
    void ConnectCore();
    void ConnectMenu();
    void MirrorOptions();
    void ApplyLabelFonts(bool leadIsChinese);
    void ShowStep(const StepResult& step);
    void ShowDelayed(const QString& follow);
    void ShowFollow(const QString& follow);
    // Sets the label's size to its text and its top so that it stands in the bar's middle.
    static void CentreOnBar(QLabel* label);
    void ShowDisplayMode(DisplayMode mode);
    // The bar's tool tip: the vocabulary, the position and the word shown.
    QString HintText() const;
    QString HintFor(const QString& lead, const QString& pinyin, const QString& follow) const;
    void RefreshHint();
    void KeepBarOnScreen(int grab);
    void OpenAddress(const QString& address);
    void TellSpeechLimitsOnce();
    void DragImage(QMouseEvent* event);
    void ShowBarInFront();
    void ApplyTopmost();
    void OpenSlider(SliderMode mode);
    void OpenChallenge();
    // The vocabulary chooser, the word list and the Bookmark menu with its editor.
    void ConnectVocabularyAndBookmarkItems();
    // Marks the bookmark items as out of date; they are built when the menu opens.
    void LoadBookmarkMenu();
    void BuildBookmarkItems();
    void MirrorBookmarks();
    void OpenChooser();
    void OpenWordList();
    void OpenBookmarkEditor();
    // Vocabulary > Make and Vocabulary > Search.
    void OpenEditor();
    void OpenSearch();
    void Message(const QString& text, bool warning);
    QString MainText(const char* key) const;
    HttpClient& Http();

    // Menu commands.
    void H11Click();
    void H12Click();
    void H15Click();
    void H16Click();
    void P13Click(bool checked);
    void O11Click();
    void O12Click();
    void O22Click();

    ProgramContext& context_;
    BarServices services_;
    BarCore core_;
    ToolWindows* tools_ = nullptr;
    BarTray* tray_ = nullptr;
    HttpClient* ownHttp_ = nullptr;
    bool bookmarkItemsStale_ = true;
    QPoint dragStart_;
    bool upgrading_ = false;
    bool exiting_ = false;
    bool noSoundTold_ = false;
    bool pinyinVoiceTold_ = false;
    QString follow_; // the explanation shown, whole
};
