// BarCore: the word bar's state and play without widgets: the words in play, the store, the
// voice, the options, the timers and the settings. TFrmMain shows what it decides.
#pragma once

#include "BarHosts.h"
#include "BarServices.h"
#include "DictDB.h"
#include "PlayLoop.h"
#include "Settings.h"
#include "SliderLogic.h"

#include <QObject>

#include <memory>

class DesktopDrawing;
class ProgramContext;
class QTimer;
class SecretTitle;
class TSpVoice;

// Where a step shows its texts; stored as [Init] PlayMode.
enum class DisplayMode { Bar = 0, Desktop = 1, Secret = 2 };

// The options of the bar's menu; the menu's check marks mirror them.
struct BarOptions {
    bool Paused = false;
    bool Random = false;
    bool Mute = false;
    bool Delay = false;
    bool Exchange = false;
    bool Traditional = false;
    bool Topmost = true;
    // The Recent bookmark item: a stretch of the vocabulary is in play.
    bool Recent = false;
    DisplayMode Display = DisplayMode::Bar;
    bool operator==(const BarOptions&) const = default;
};

class BarCore : public QObject,
                public SliderTarget,
                public EditorHost,
                public SearchHost,
                public LookupHost,
                public WordListHost,
                public ChooserHost,
                public DesktopHost,
                public ChallengeHost,
                public BookmarkHost {
    Q_OBJECT
public:
    BarCore(ProgramContext& context, BarServices services, QObject* parent = nullptr);
    ~BarCore() override;

    // The creation steps after the window exists: chooses the voice, reads the settings, opens
    // the store, loads DbName and starts Timer1 when there are words. What it has to tell the
    // user arrives through Notice.
    void Create();

    // The display mode the last run ended in, for the start.
    DisplayMode StartMode() const { return startMode_; }
    // Sets the mode at start without the transitions of SetDisplayMode.
    void SetStartDisplayMode(DisplayMode mode);

    const BarOptions& Options() const { return options_; }
    void SetRandom(bool on);
    // False without a voice: nothing changes.
    bool SetMute(bool on);
    void SetDelay(bool on);
    void SetExchange(bool on);
    void SetTraditional(bool on);
    void SetTopmost(bool on);
    // Leaving Desktop display erases the desktop, leaving Secret display gives the marked
    // window its title back, entering Secret display switches Delay off.
    void SetDisplayMode(DisplayMode mode);

    // Pause and play of Timer1 as the Pause item does it.
    void TogglePause();
    // Starts Timer1 and clears Pause.
    void Play();
    int PlayInterval() const;
    void SetPlayInterval(int ms);
    // The bar's opacity, 0 … 255.
    int Opacity() const { return opacity_; }
    void SetOpacity(int value);

    LoadResult ReloadWords(const QString& name);
    LoadResult ReloadWordRange(const QString& name, int first, int last);

    // What the timers call.
    void Timer1Timer();
    void Timer2Timer();

    // Every key Exit stores, with its value now, in Exit's order.
    SettingValues ExitSettings() const;
    // Writes ExitSettings in one go; throws IniWriteError and leaves everything running.
    void WriteExitSettings();
    // After the settings are written: erases the desktop or restores the marked title, releases
    // the canvas, stops the timers and closes the voice.
    void Shutdown();

    // SliderTarget: the slider popup's moves reach the bar here.
    int SliderValue(SliderMode mode) const override;
    void ApplySliderValue(SliderMode mode, int value) override;
    int SliderWordCount() const override;
    void SliderClosed(SliderMode mode) override;

    // The hosts of the other windows.
    TSpVoice* BarVoice() override { return Voice.get(); }
    void PausePlay() override;
    void ResumePlay() override;
    QString VocabularyInPlay() const override { return DbName; }
    LoadResult ReloadVocabulary(const QString& name) override { return ReloadWords(name); }
    bool RecentTicked() const override { return options_.Recent; }
    TDictDB& Store() override { return *DictDB; }
    const QStringList& WordsInPlay() const override { return Words; }
    const QStringList& ExplanationsInPlay() const override { return Explanations; }
    void JumpTo(int index) override { PlayIndex = index; }
    LoadResult ChooseVocabulary(const QString& name) override;

    // DesktopHost: the desktop display settings.
    void RefreshDesktop() override;
    // ChallengeHost: the word challenge borrows the bar's lists while its set-up window exists.
    void SuspendBar() override;
    void RestoreBar() override;
    QStringList VocabularyNames() const override;
    QString ChallengeDataFolder() const override { return DataFolder; }
    LoadResult LoadChallengeWords(const QString& name, QStringList& words, QStringList& pinyins,
                                  QStringList& explanations) override;
    // The Bookmark menu. Its items are the lines of the bookmark file, in file order.
    QStringList BookmarkLines() const;
    // A bookmark item clicked (its position among the items and its line): plays that stretch
    // from its first word, ticks the item and remembers the line as [Init] BookMark.
    void PlayBookmark(int item, const QString& line);
    // Recent: range play of the remembered bookmark on, or the whole vocabulary again.
    void ToggleRecent();
    // Add: appends a bookmark from the word the bar shows next to the vocabulary's end.
    void AddBookmark();
    // The ticked bookmark item, -1 for none.
    int TickedBookmark() const { return tickedBookmark_; }
    // A stretch of a bookmark is in play; Add is not offered then.
    bool RangePlay() const { return rangePlay_; }
    // BookmarkHost.
    QString BookmarkPath() const override;
    void BookmarksEdited() override;

    // Tests make Random order predictable with this.
    void SetRandomSource(PlayLoop::RandomSource source) {
        loop_.SetRandomSource(std::move(source));
    }

private:
    PlayLoop loop_;

public:
    // The bar's shared state, under the names the other windows know it by.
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
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

signals:
    // The check marks and window flags follow the options.
    void OptionsChanged();
    // The bar shows itself (Bar) or hides behind the tray icon.
    void DisplayModeChanged(DisplayMode mode);
    // A step in any mode, before the position advances: the view sets fonts and, with
    // step.UpdateBar, its labels.
    void StepShown(const StepResult& step);
    // The delayed step's follow text.
    void DelayedShown(const QString& follow);
    void OpacityChanged(int value);
    // The bar's window hides (false) or comes back in front (true).
    void BarVisibilityWanted(bool visible);
    // A message box owned by the bar.
    void Notice(const QString& text, bool warning);
    // The bookmark file changed: the menu builds its bookmark items again.
    void BookmarksChanged();

private:
    void ChooseVoice();
    void ReadSettings();
    PlayOptions StepOptions() const;
    void ShowStep(const StepResult& step);
    void ShowSecretNotice();
    void Changed();
    QString MainText(const char* key) const;
    // Stops the play and drops queued speech before a stretch is loaded.
    void StopForBookmark();
    // Loads the stretch of a line from its first word; false (reported) when it does not read.
    bool LoadBookmarkStretch(const QString& line);

    ProgramContext& context_;
    BarServices services_;
    BarOptions options_;
    DisplayMode startMode_ = DisplayMode::Bar;
    int replayCount_ = 0;
    int opacity_ = 255;

    // The word challenge's borrowing of the bar.
    struct SuspendedBar {
        bool Active = false;
        bool TimerWasRunning = false;
        bool ListsLent = false;
        QStringList Words, Pinyins, Explanations;
    };
    SuspendedBar suspended_;
    int tickedBookmark_ = -1;
    bool rangePlay_ = false;
};
