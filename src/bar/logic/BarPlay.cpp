// SPDX-License-Identifier: GPL-3.0-or-later
// BarPlay: creation, options, play and pause, the two timers' steps and the slider's values.
#include "BarPlay.h"

#include "BarVoice.h"
#include "DesktopDrawing.h"
#include "ProgramContext.h"
#include "SecretTitle.h"
#include "Settings.h"
#include "TextTools.h"

#include <QCoreApplication>

// Drives the play with two timers. The repeating one runs Timer1Timer, which lets the learning
// hook move the position, works out the options and has loop_ build a step that ShowStep hands to
// the view, the window title, the desktop and the voice. A step that holds its follow text back
// starts the single-shot timer, and Timer2Timer or Reveal shows the rest. Create has to run before
// words are loaded, since it makes the store. Canvas, title and voice may each be null, so their
// uses are guarded.
BarPlay::BarPlay(ProgramContext& context, BarServices services, QObject* parent)
    : QObject(parent), context_(context), services_(std::move(services)) {
    playTimer_ = new QTimer(this);
    playTimer_->setObjectName(QStringLiteral("Timer1"));
    connect(playTimer_, &QTimer::timeout, this, &BarPlay::Timer1Timer);
    delayTimer_ = new QTimer(this);
    delayTimer_->setObjectName(QStringLiteral("Timer2"));
    delayTimer_->setSingleShot(true);
    connect(delayTimer_, &QTimer::timeout, this, &BarPlay::Timer2Timer);
    if (services_.CreateScreenCanvas)
        canvas_ = services_.CreateScreenCanvas(desktop_);
    if (services_.Titles)
        activeTitle_ = std::make_unique<SecretTitle>(*services_.Titles);
}

BarPlay::~BarPlay() = default;

void BarPlay::Create(const PlayStart& start) {
    playTimer_->stop();
    delayTimer_->stop();
    // The voice comes before TakeStart, which sets the stored rate on it, and before the store
    // exists. The callbacks given to the voice therefore test vocabularyStore_ when they are
    // called.
    ChooseVoice(start.VoiceId);
    dataFolder_ = context_.DataFolder();
    TakeStart(start);
    vocabularyStore_ = std::make_unique<VocabularyStore>(
        dataFolder_, context_.VocabularyKey(), context_.DictionaryPath(),
        [this](const QString& section, const QString& key) {
            return context_.LangText(section, key);
        });
    vocabularyStore_->SetShippedFolder(context_.ShippedDataFolder());
    vocabularyStore_->SetMeaningLanguage(MeaningLanguageOf(context_.LangId));
    // ReloadWords leaves PlayIndex alone, so the play goes on from the stored position that
    // TakeStart has just set.
    const LoadResult loaded = ReloadWords(dbName_);
    if (!loop_.Words.isEmpty())
        playTimer_->start();
    else
        emit Notice(RefusalText(loaded).isEmpty() ? MainText("Msg02") : RefusalText(loaded), false);
}

// Only a Damaged load counts as refused. Any other status gives an empty string, which callers
// take as nothing to tell.
QString BarPlay::RefusalText(const LoadResult& result) {
    return result.Status == LoadStatus::Damaged ? result.Message : QString();
}

void BarPlay::ChooseVoice(const QString& preferredId) {
    chosenVoiceId_ = preferredId;
    if (services_.Speech)
        voice_ = BarVoice::Create(*services_.Speech, preferredId);
    if (!voice_) {
        emit Notice(MainText("Msg01"), true);
        return;
    }
    // Entries without pinyin, and the tools' sentences, are read through the store's pinyin.
    voice_->SetPinyinSource([this](const QString& text) {
        return vocabularyStore_ ? vocabularyStore_->PinyinOf(text) : QString();
    });
    UseRecordings();
}

// Needs voice_ to be set; ChooseVoice returns early without one. The callbacks read dbName_ and
// the store at the time of each call, so a change of vocabulary needs no new registration.
void BarPlay::UseRecordings() {
    VoiceRecordings recordings;
    recordings.Player = services_.Sounds;
    recordings.PathOf = [this](const QString& vocabulary, const QString& word) {
        return vocabularyStore_
                   ? recordings_.RecordingOf(vocabularyStore_->PathOf(vocabulary), word)
                   : QString();
    };
    recordings.InPlay = [this] { return dbName_; };
    recordings.Failed = [this](const QString& error) {
        // exchange returns the old flag and sets it in one go: the first failure gets past this
        // line, every later one stops here.
        if (std::exchange(recordingFailureTold_, true))
            return;
        emit Notice(FormatText(context_.LangText(QStringLiteral("VocabularyFolder"),
                                                 QStringLiteral("RecordingFailed")),
                               {error}),
                    false);
    };
    voice_->SetRecordings(std::move(recordings));
}

void BarPlay::TakeStart(const PlayStart& start) {
    dbName_ = start.DbName;
    loop_.PlayIndex = start.PlayIndex;
    startMode_ = start.Mode;
    options_.Delay = start.Delay;
    options_.Exchange = start.Exchange;
    options_.Traditional = start.Traditional;
    desktop_ = start.Desktop;
    SetOpacity(start.Opacity);
    if (voice_)
        voice_->SetRate(start.SpeakRate);
    playTimer_->setInterval(start.Interval);
    Changed();
}

// Clears the three lists before loading, so no entry of the previous vocabulary stays behind.
// Neither dbName_ nor PlayIndex changes; callers set those themselves.
LoadResult BarPlay::ReloadWords(const QString& name) {
    loop_.Words.clear();
    loop_.Pinyins.clear();
    loop_.Explanations.clear();
    return vocabularyStore_->LoadWordLists(name, loop_.Words, loop_.Pinyins, loop_.Explanations);
}

LoadResult BarPlay::LoadStretch(const QString& name, int first, int last) {
    loop_.Words.clear();
    loop_.Pinyins.clear();
    loop_.Explanations.clear();
    const LoadResult result = vocabularyStore_->LoadWordRange(name, first, last, loop_.Words,
                                                              loop_.Pinyins, loop_.Explanations);
    // Positions count within the stretch, not the vocabulary: the entry loaded first has index 0
    // whatever value first had.
    loop_.PlayIndex = 0;
    return result;
}

void BarPlay::ReloadWholeVocabulary() {
    ReloadWords(dbName_);
    loop_.PlayIndex = 0;
}

void BarPlay::HaltForNewWords() {
    playTimer_->stop();
    if (voice_)
        voice_->RestartVoice();
}

PlayLists BarPlay::Lists() const {
    return {loop_.Words, loop_.Pinyins, loop_.Explanations};
}

// Replaces the lists only. The three must match entry by entry, and the caller sets a PlayIndex
// that fits them.
void BarPlay::SetLists(PlayLists lists) {
    loop_.Words = std::move(lists.Words);
    loop_.Pinyins = std::move(lists.Pinyins);
    loop_.Explanations = std::move(lists.Explanations);
}

QStringList BarPlay::VocabularyNames() const {
    return vocabularyStore_ ? vocabularyStore_->VocabularyNames : QStringList();
}

LoadResult BarPlay::ChooseVocabulary(const QString& name) {
    const LoadResult result = ReloadWords(name);
    if (!RefusalText(result).isEmpty())
        emit Notice(RefusalText(result), true);
    dbName_ = name;
    loop_.PlayIndex = 0;
    // Choosing a vocabulary while the play stands still also ends the pause. A running timer keeps
    // its current interval, so the first new word comes with the next tick.
    if (!playTimer_->isActive())
        Play();
    return result;
}

void BarPlay::Changed() {
    emit OptionsChanged();
}

void BarPlay::SetStartDisplayMode(DisplayMode mode) {
    options_.Display = mode;
    Changed();
}

void BarPlay::SetRandom(bool on) {
    options_.Random = on;
    Changed();
}

void BarPlay::SetDelay(bool on) {
    options_.Delay = on;
    Changed();
}

void BarPlay::SetExchange(bool on) {
    options_.Exchange = on;
    Changed();
}

void BarPlay::SetTraditional(bool on) {
    options_.Traditional = on;
    Changed();
}

void BarPlay::SetTopmost(bool on) {
    options_.Topmost = on;
    Changed();
}

void BarPlay::SetDisplayMode(DisplayMode mode) {
    const DisplayMode old = options_.Display;
    // Choosing the current mode again skips the transitions but still emits OptionsChanged, so
    // that the menu can set its check marks right.
    if (mode == old) {
        Changed();
        return;
    }
    if (old == DisplayMode::Desktop && canvas_)
        canvas_->RefreshDesktop();
    if (old == DisplayMode::Secret && activeTitle_)
        activeTitle_->Restore();
    // A title cannot hold the explanation back, so Secret display starts without Delay.
    if (mode == DisplayMode::Secret)
        options_.Delay = false;
    // The old mode is cleaned up by now, and the new one is stored before the signals go out, so
    // listeners that read Options() see the new mode.
    options_.Display = mode;
    Changed();
    emit DisplayModeChanged(mode);
    if (mode == DisplayMode::Secret && activeTitle_)
        ShowSecretNotice();
}

void BarPlay::TogglePause() {
    if (playTimer_->isActive())
        playTimer_->stop();
    else
        playTimer_->start();
    // Read back from the timer, so the flag and the timer cannot disagree after a toggle.
    options_.Paused = !playTimer_->isActive();
    Changed();
}

void BarPlay::Play() {
    playTimer_->start();
    options_.Paused = false;
    Changed();
}

void BarPlay::MarkPaused() {
    options_.Paused = true;
    Changed();
}

void BarPlay::StepNow() {
    if (!playTimer_->isActive())
        return;
    if (delayTimer_->isActive()) {
        delayTimer_->stop();
        // The result is discarded and no DelayedShown goes out. revealed_ stays false, so under
        // recall first the same word would be held back again.
        loop_.DelayedStep(StepOptions());
    }
    // Restarts the running count. With an interval of 5000 ms of which 4900 have passed, the next
    // step would otherwise follow after 100 ms.
    playTimer_->start();
    Timer1Timer();
}

bool BarPlay::Reveal() {
    if (!delayTimer_->isActive())
        return false;
    Timer2Timer();
    return true;
}

// Unlike TogglePause, this leaves options_.Paused as it is and emits nothing, so the menu does not
// show a pause.
void BarPlay::PausePlay() {
    playTimer_->stop();
}

void BarPlay::ResumePlay() {
    playTimer_->start();
}

int BarPlay::PlayInterval() const {
    return playTimer_->interval();
}

void BarPlay::SetPlayInterval(int ms) {
    // Values below the floor are raised to it. On a running timer the wait starts afresh with the
    // new length.
    playTimer_->setInterval(qMax(ms, Settings::PlaySpeed.Floor));
}

void BarPlay::SetOpacity(int value) {
    opacity_ = value;
    emit OpacityChanged(value);
}

// Display becomes two flags, and Bar is the case where both are false. Paused, Mute and Topmost do
// not shape a step and are left out.
PlayOptions BarPlay::StepOptions() const {
    PlayOptions options;
    options.Random = options_.Random;
    options.Delay = options_.Delay;
    options.Exchange = options_.Exchange;
    options.Traditional = options_.Traditional;
    options.Desktop = options_.Display == DisplayMode::Desktop;
    options.Secret = options_.Display == DisplayMode::Secret;
    return options;
}

PlayOptions BarPlay::NextStepOptions() const {
    PlayOptions options = StepOptions();
    if (!recallFirst_)
        return options;
    // The one word left to learn shown again: its meaning stays instead of blinking off.
    const bool again = revealed_ && loop_.PlayIndex == loop_.ShownIndex;
    // Replaces the user's Delay in both directions. With index 4 shown and revealed, a hook that
    // picks 4 again gives Delay false; picking 7 gives true.
    options.Delay = !again;
    return options;
}

void BarPlay::Timer1Timer() {
    // Menu clicks queued meanwhile run first; they may even load another vocabulary, so the
    // words are counted only afterwards.
    QCoreApplication::processEvents();
    // Has to run before NextStepOptions, which compares the position the hook may have set with
    // the index shown last.
    if (beforeStep_)
        beforeStep_();
    const PlayOptions options = NextStepOptions();
    revealed_ = !options.Delay;
    loop_.Step(options, [this](const StepResult& step) {
        // Called inside the step, while PlayIndex still names the word shown: BarLearning::Shown
        // compares it with the index it picked. value() yields an empty string when the index is
        // out of range.
        if (shownWord_)
            shownWord_(dbName_, loop_.Words.value(loop_.PlayIndex));
        ShowStep(step);
    });
}

void BarPlay::ShowStep(const StepResult& step) {
    // Started first, so that the view knows a follow text waits.
    if (step.StartTimer2)
        delayTimer_->start(playTimer_->interval() / 2);
    emit StepShown(step);
    if (step.ShowInTitle && activeTitle_) {
        activeTitle_->ShowInActiveTitle(step.Title);
        ShowSecretNotice();
    }
    if (step.DrawDesktop && canvas_) {
        canvas_->DrawDesktopWord(
            {step.Lead, step.Pinyin, step.Follow, step.LeadIsChinese, !step.StartTimer2});
        const QString notice = canvas_->TakeUnavailableNotice();
        if (!notice.isEmpty())
            emit Notice(notice, false);
    }
    if (voice_)
        voice_->SpeakEntry(step.Spoken, step.SpokenPinyin);
}

// Runs from the timer or directly from Reveal. It uses the options as they are now, which may have
// changed since the step was shown.
void BarPlay::Timer2Timer() {
    const DelayedResult delayed = loop_.DelayedStep(StepOptions());
    if (delayed.DrawDesktopExplanation && canvas_)
        canvas_->DrawDesktopExplanation();
    // After a timeout the single-shot timer is already idle, but a call from Reveal finds it
    // running and would otherwise be followed by a second reveal.
    delayTimer_->stop();
    revealed_ = true;
    emit DelayedShown(delayed.Follow);
}

void BarPlay::RefreshDesktop() {
    if (canvas_)
        canvas_->RefreshDesktop();
}

void BarPlay::UsePlacement(const DesktopPlacement& placement) {
    desktop_ = placement;
    RefreshDesktop();
}

// Dereferences activeTitle_ without a test, so callers check it first.
void BarPlay::ShowSecretNotice() {
    const QString notice = activeTitle_->TakeUnavailableNotice();
    if (!notice.isEmpty())
        emit Notice(notice, false);
}

void BarPlay::Shutdown() {
    // Erasing needs the canvas, so it comes before the reset below. Only the mode in use has left
    // something to undo, as SetDisplayMode cleans up after the others.
    if (options_.Display == DisplayMode::Desktop && canvas_)
        canvas_->RefreshDesktop();
    if (options_.Display == DisplayMode::Secret && activeTitle_)
        activeTitle_->Restore();
    canvas_.reset();
    playTimer_->stop();
    delayTimer_->stop();
    if (voice_)
        voice_->Close();
    voice_.reset();
}

QString BarPlay::MainText(const char* key) const {
    return context_.LangText(QStringLiteral("Main"), QLatin1String(key));
}

Voice* BarPlay::SharedVoice() {
    return voice_.get();
}
