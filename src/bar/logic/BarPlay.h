// SPDX-License-Identifier: GPL-3.0-or-later
// BarPlay: the words in play, the position, the two timers, the options and the display mode;
// the store and the voice it plays through. The hosts of the windows that read or steer the
// play are implemented here.
#pragma once

#include "BarHosts.h"
#include "BarServices.h"
#include "PlayLoop.h"
#include "SliderLogic.h"
#include "Speech.h"
#include "VocabularyMedia.h"
#include "VocabularyStore.h"

#include <QObject>
#include <QTimer>

#include <memory>

class DesktopDrawing;
class ProgramContext;
class SecretTitle;
class BarVoice;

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
    DisplayMode Display = DisplayMode::Bar;
    bool operator==(const BarOptions&) const = default;
};

// What the last run left in config.ini for the play (BarSettings reads it).
struct PlayStart {
    QString DbName;
    int PlayIndex = 0;
    DisplayMode Mode = DisplayMode::Bar;
    bool Delay = false;
    bool Exchange = false;
    bool Traditional = false;
    int Opacity = 255;
    int SpeakRate = 0;
    QString VoiceId; // empty: the program chooses the Mandarin voice
    int Interval = 0;
    DesktopPlacement Desktop;
};

// The three lists of a vocabulary in play, entry by entry.
struct PlayLists {
    QStringList Words, Pinyins, Explanations;
};

class BarPlay : public QObject,
                public SliderTarget,
                public EditorHost,
                public SearchHost,
                public LookupHost,
                public WordListHost,
                public ChooserHost,
                public DesktopHost {
    Q_OBJECT
public:
    BarPlay(ProgramContext& context, BarServices services, QObject* parent = nullptr);
    ~BarPlay() override;

    // Chooses the voice, takes the stored values, opens the store, loads the vocabulary and
    // starts Timer1 when it has words. What the user is told arrives through Notice.
    void Create(const PlayStart& start);

    const QStringList& Words() const { return loop_.Words; }
    const QStringList& Pinyins() const { return loop_.Pinyins; }
    const QStringList& Explanations() const { return loop_.Explanations; }
    int PlayIndex() const { return loop_.PlayIndex; }
    const QString& DbName() const { return dbName_; }
    QString DataFolder() const { return dataFolder_; }
    // Null when there is no Chinese voice.
    BarVoice* Voice() const { return voice_.get(); }
    // Every voice of the engine, the one the user chose ("" for the program's choice), and the
    // choice of a voice and rate from the preferences, taken at once.
    QList<VoiceInfo> SpeechVoices() const;
    QString ChosenVoiceId() const { return chosenVoiceId_; }
    void ApplySpeech(const QString& voiceId, int rate);
    const QTimer& PlayTimer() const { return *playTimer_; }
    const QTimer& DelayTimer() const { return *delayTimer_; }

    // The display mode the last run ended in, for the start.
    DisplayMode StartMode() const { return startMode_; }
    // Sets the mode at start without the transitions of SetDisplayMode.
    void SetStartDisplayMode(DisplayMode mode);

    const BarOptions& Options() const { return options_; }
    bool ShowsTraditional() const override { return options_.Traditional; }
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
    // Stopped until the user starts it again with Pause.
    void MarkPaused();
    // Shows a step at once when the play runs, and the next one a whole interval later. A
    // follow text still held back is dropped with its word.
    void StepNow();
    // Recall first (the Learn mode): every step holds the follow text back for half an interval,
    // as Delay does, except for a word shown again right after its follow text was revealed.
    void SetRecallFirst(bool on) { recallFirst_ = on; }
    bool RecallFirst() const { return recallFirst_; }
    // Shows the follow text held back now; false when none waits.
    bool Reveal();
    bool RevealPending() const { return delayTimer_->isActive(); }
    int PlayInterval() const;
    void SetPlayInterval(int ms);
    // The bar's opacity, 0 … 255.
    int Opacity() const { return opacity_; }
    void SetOpacity(int value);

    LoadResult ReloadWords(const QString& name);
    // The message of a load refused as unreadable (a file of another key), else empty.
    static QString RefusalText(const LoadResult& result);
    // A stretch of the vocabulary, played from its first word.
    LoadResult LoadStretch(const QString& name, int first, int last);
    // The whole vocabulary in play again, from its first word.
    void ReloadWholeVocabulary();
    // Stops the play and drops queued speech before other words are loaded.
    void HaltForNewWords();
    PlayLists Lists() const;
    void SetLists(PlayLists lists);
    QStringList VocabularyNames() const;

    // What the timers call.
    void Timer1Timer();
    void Timer2Timer();

    // Erases the desktop or restores the marked title, releases the canvas, stops the timers
    // and closes the voice.
    void Shutdown();

    // SliderTarget: the slider popup's moves reach the bar here.
    int SliderValue(SliderMode mode) const override;
    void ApplySliderValue(SliderMode mode, int value) override;
    int SliderWordCount() const override;
    void SliderClosed(SliderMode mode) override;

    // The hosts of the other windows.
    ::Voice* SharedVoice() override;
    void PausePlay() override;
    void ResumePlay() override;
    QString VocabularyInPlay() const override { return dbName_; }
    LoadResult ReloadVocabulary(const QString& name) override { return ReloadWords(name); }
    bool RecentTicked() const override { return recentTicked_(); }
    VocabularyStore& Store() override { return *vocabularyStore_; }
    const QStringList& WordsInPlay() const override { return loop_.Words; }
    const QStringList& ExplanationsInPlay() const override { return loop_.Explanations; }
    const QStringList& PinyinsInPlay() const override { return loop_.Pinyins; }
    int ShownIndex() const override { return loop_.ShownIndex; }
    void JumpTo(int index) override { loop_.PlayIndex = index; }
    LoadResult ChooseVocabulary(const QString& name) override;
    DesktopPlacement CurrentPlacement() const override { return desktop_; }
    void UsePlacement(const DesktopPlacement& placement) override;
    // Erases every word drawn on the desktop.
    void RefreshDesktop();

    // Whether Recent is ticked, asked of the bookmarks.
    void SetRecentSource(std::function<bool()> recent) { recentTicked_ = std::move(recent); }
    // The learning's part in each step: before it (the Learn mode may choose the word), and the
    // vocabulary and word a step shows.
    using ShownWord = std::function<void(const QString& vocabulary, const QString& word)>;
    void SetStepHooks(std::function<void()> before, ShownWord shown) {
        beforeStep_ = std::move(before);
        shownWord_ = std::move(shown);
    }
    // Tests make Random order predictable with this.
    void SetRandomSource(PlayLoop::RandomSource source) {
        loop_.SetRandomSource(std::move(source));
    }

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
    // A message box owned by the bar.
    void Notice(const QString& text, bool warning);

private:
    void ChooseVoice(const QString& preferredId);
    void TakeStart(const PlayStart& start);
    PlayOptions StepOptions() const;
    // StepOptions for the step about to be shown, with recall first.
    PlayOptions NextStepOptions() const;
    void ShowStep(const StepResult& step);
    void ShowSecretNotice();
    void Changed();
    QString MainText(const char* key) const;
    // The voice plays the entries' recordings through the platform's player.
    void UseRecordings();

    ProgramContext& context_;
    BarServices services_;
    PlayLoop loop_;
    QString dbName_;
    QString dataFolder_;
    std::unique_ptr<VocabularyStore> vocabularyStore_;
    std::unique_ptr<BarVoice> voice_;
    // The recordings of the vocabularies; a recording that cannot be played is told once.
    RecordingIndex recordings_;
    bool recordingFailureTold_ = false;
    QString chosenVoiceId_;
    DesktopPlacement desktop_;
    std::unique_ptr<DesktopDrawing> canvas_;
    std::unique_ptr<SecretTitle> activeTitle_;
    QTimer* playTimer_ = nullptr;
    QTimer* delayTimer_ = nullptr;
    BarOptions options_;
    DisplayMode startMode_ = DisplayMode::Bar;
    int opacity_ = 255;
    std::function<bool()> recentTicked_ = [] { return false; };
    bool recallFirst_ = false;
    bool revealed_ = false; // the last step's follow text is shown
    std::function<void()> beforeStep_;
    ShownWord shownWord_;
};
