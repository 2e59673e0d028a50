// BarCore: creation, options, play and pause, the two timers' steps, and the settings.
#include "BarCore.h"

#include "Bookmarks.h"
#include "IniFile.h"

#include "DesktopDrawing.h"
#include "ProgramContext.h"
#include "SecretTitle.h"
#include "SpVoice.h"

#include <QCoreApplication>
#include <QTimer>

BarCore::BarCore(ProgramContext& context, BarServices services, QObject* parent)
    : QObject(parent), Words(loop_.Words), Pinyins(loop_.Pinyins), Explanations(loop_.Explanations),
      PlayIndex(loop_.PlayIndex), context_(context), services_(std::move(services)) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &BarCore::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &BarCore::Timer2Timer);
    if (services_.CreateScreenCanvas)
        ScreenCanvas = services_.CreateScreenCanvas();
    if (services_.Titles)
        ActiveTitle = std::make_unique<SecretTitle>(*services_.Titles);
}

BarCore::~BarCore() = default;

void BarCore::Create() {
    Timer1->stop();
    Timer2->stop();
    ChooseVoice();
    DataFolder = context_.DataFolder();
    ReadSettings();
    DictDB =
        std::make_unique<TDictDB>(DataFolder, context_.VocabularyKey(), context_.DictionaryPath(),
                                  [this](const QString& section, const QString& key) {
                                      return context_.LangText(section, key);
                                  });
    DictDB->SetShippedFolder(context_.ShippedDataFolder());
    ReloadWords(DbName);
    if (!Words.isEmpty())
        Timer1->start();
    else
        emit Notice(MainText("Msg02"), false);
}

void BarCore::ChooseVoice() {
    if (services_.Speech)
        Voice = TSpVoice::Create(*services_.Speech);
    if (!Voice) {
        emit Notice(MainText("Msg01"), true);
        return;
    }
    // Entries without pinyin, and the tools' sentences, are read through the store's pinyin.
    Voice->SetPinyinSource(
        [this](const QString& text) { return DictDB ? DictDB->PinyinOf(text) : QString(); });
}

void BarCore::ReadSettings() {
    DbName = ReadSettingText(context_, Settings::DbName);
    PlayIndex = ReadSettingInt(context_, Settings::DBIndex);
    startMode_ = static_cast<DisplayMode>(ReadSettingInt(context_, Settings::PlayMode));
    options_.Delay = ReadSettingFlag(context_, Settings::DelayShow);
    options_.Exchange = ReadSettingFlag(context_, Settings::Exchange);
    options_.Traditional = ReadSettingFlag(context_, Settings::Big5Show);
    replayCount_ = ReadSettingInt(context_, Settings::ReplayCount);
    SetOpacity(ReadSettingInt(context_, Settings::Transparent));
    if (Voice)
        Voice->SetRate(ReadSettingInt(context_, Settings::PlaySpeakSpeed));
    Timer1->setInterval(ReadSettingInt(context_, Settings::PlaySpeed));
    Changed();
}

LoadResult BarCore::ReloadWords(const QString& name) {
    Words.clear();
    Pinyins.clear();
    Explanations.clear();
    return DictDB->LoadWordLists(name, Words, Pinyins, Explanations);
}

LoadResult BarCore::ReloadWordRange(const QString& name, int first, int last) {
    Words.clear();
    Pinyins.clear();
    Explanations.clear();
    return DictDB->LoadWordRange(name, first, last, Words, Pinyins, Explanations);
}

LoadResult BarCore::ChooseVocabulary(const QString& name) {
    const LoadResult result = ReloadWords(name);
    DbName = name;
    PlayIndex = 0;
    if (!Timer1->isActive())
        Play();
    return result;
}

void BarCore::Changed() {
    emit OptionsChanged();
}

void BarCore::SetStartDisplayMode(DisplayMode mode) {
    options_.Display = mode;
    Changed();
}

void BarCore::SetRandom(bool on) {
    options_.Random = on;
    Changed();
}

bool BarCore::SetMute(bool on) {
    if (!Voice) {
        Changed();
        return false;
    }
    options_.Mute = on;
    if (on) {
        Voice->Pause();
    } else {
        // What was handed over while muted is stale by now: it would play back to back, out of
        // step with the bar.
        Voice->DropQueued();
        Voice->Resume();
    }
    Changed();
    return true;
}

void BarCore::SetDelay(bool on) {
    options_.Delay = on;
    Changed();
}

void BarCore::SetExchange(bool on) {
    options_.Exchange = on;
    Changed();
}

void BarCore::SetTraditional(bool on) {
    options_.Traditional = on;
    Changed();
}

void BarCore::SetTopmost(bool on) {
    options_.Topmost = on;
    Changed();
}

void BarCore::SetDisplayMode(DisplayMode mode) {
    const DisplayMode old = options_.Display;
    if (mode == old) {
        Changed();
        return;
    }
    if (old == DisplayMode::Desktop && ScreenCanvas)
        ScreenCanvas->RefreshDesktop();
    if (old == DisplayMode::Secret && ActiveTitle)
        ActiveTitle->Restore();
    // A title cannot hold the explanation back, so Secret display starts without Delay.
    if (mode == DisplayMode::Secret)
        options_.Delay = false;
    options_.Display = mode;
    Changed();
    emit DisplayModeChanged(mode);
    if (mode == DisplayMode::Secret && ActiveTitle)
        ShowSecretNotice();
}

void BarCore::TogglePause() {
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
    options_.Paused = !Timer1->isActive();
    Changed();
}

void BarCore::Play() {
    Timer1->start();
    options_.Paused = false;
    Changed();
}

void BarCore::PausePlay() {
    Timer1->stop();
}

void BarCore::ResumePlay() {
    Timer1->start();
}

int BarCore::PlayInterval() const {
    return Timer1->interval();
}

void BarCore::SetPlayInterval(int ms) {
    Timer1->setInterval(qMax(ms, Settings::PlaySpeed.Floor));
}

void BarCore::SetOpacity(int value) {
    opacity_ = value;
    emit OpacityChanged(value);
}

PlayOptions BarCore::StepOptions() const {
    PlayOptions options;
    options.Random = options_.Random;
    options.Delay = options_.Delay;
    options.Exchange = options_.Exchange;
    options.Traditional = options_.Traditional;
    options.Desktop = options_.Display == DisplayMode::Desktop;
    options.Secret = options_.Display == DisplayMode::Secret;
    return options;
}

void BarCore::Timer1Timer() {
    // Menu clicks queued meanwhile run first; they may even load another vocabulary, so the
    // words are counted only afterwards.
    QCoreApplication::processEvents();
    loop_.Step(StepOptions(), [this](const StepResult& step) { ShowStep(step); });
}

void BarCore::ShowStep(const StepResult& step) {
    emit StepShown(step);
    if (step.StartTimer2)
        Timer2->start(Timer1->interval() / 2);
    if (step.ShowInTitle && ActiveTitle) {
        ActiveTitle->ShowInActiveTitle(step.Title);
        ShowSecretNotice();
    }
    if (step.DrawDesktop && ScreenCanvas) {
        ScreenCanvas->DrawDesktopWord(
            {step.Lead, step.Pinyin, step.Follow, step.LeadIsChinese, !step.StartTimer2});
        const QString notice = ScreenCanvas->TakeUnavailableNotice();
        if (!notice.isEmpty())
            emit Notice(notice, false);
    }
    if (Voice)
        Voice->SpeakEntry(step.Spoken, step.SpokenPinyin);
}

void BarCore::Timer2Timer() {
    const DelayedResult delayed = loop_.DelayedStep(StepOptions());
    if (delayed.DrawDesktopExplanation && ScreenCanvas)
        ScreenCanvas->DrawDesktopExplanation();
    emit DelayedShown(delayed.Follow);
    Timer2->stop();
}

void BarCore::RefreshDesktop() {
    if (ScreenCanvas)
        ScreenCanvas->RefreshDesktop();
}

void BarCore::ShowSecretNotice() {
    const QString notice = ActiveTitle->TakeUnavailableNotice();
    if (!notice.isEmpty())
        emit Notice(notice, false);
}

SettingValues BarCore::ExitSettings() const {
    SettingValues values = {
        {&Settings::DbName, DbName},
        {&Settings::DBIndex, PlayIndex},
        {&Settings::PlayMode, static_cast<int>(options_.Display)},
        {&Settings::DelayShow, options_.Delay},
        {&Settings::Exchange, options_.Exchange},
        {&Settings::Big5Show, options_.Traditional},
        {&Settings::PlaySpeed, Timer1->interval()},
        {&Settings::ReplayCount, replayCount_},
        {&Settings::Transparent, opacity_},
    };
    // Without a voice the stored rate stays as it was.
    if (Voice)
        values.append({&Settings::PlaySpeakSpeed, Voice->Rate()});
    values.append({&Settings::SkinIndex, context_.SkinIndex});
    return values;
}

void BarCore::WriteExitSettings() {
    WriteSettings(context_, ExitSettings());
}

void BarCore::Shutdown() {
    if (options_.Display == DisplayMode::Desktop && ScreenCanvas)
        ScreenCanvas->RefreshDesktop();
    if (options_.Display == DisplayMode::Secret && ActiveTitle)
        ActiveTitle->Restore();
    ScreenCanvas.reset();
    Timer1->stop();
    Timer2->stop();
    if (Voice)
        Voice->Close();
    Voice.reset();
}

int BarCore::SliderValue(SliderMode mode) const {
    switch (mode) {
    case SliderMode::Transparency:
        return opacity_;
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

void BarCore::ApplySliderValue(SliderMode mode, int value) {
    switch (mode) {
    case SliderMode::Transparency:
        SetOpacity(value);
        break;
    case SliderMode::PlayInterval:
        SetPlayInterval(value);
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

int BarCore::SliderWordCount() const {
    return static_cast<int>(Words.size());
}

void BarCore::SliderClosed(SliderMode mode) {
    // Play Progress held the play still; closing starts it again, even after a Pause.
    if (mode == SliderMode::PlayProgress)
        Play();
}

QString BarCore::MainText(const char* key) const {
    return context_.LangText(QStringLiteral("Main"), QLatin1String(key));
}

// The word challenge. The lists the challenge loads are the bar's own lists; DbName keeps
// naming the vocabulary the bar plays, so the bar's lists are given back when the set-up window
// closes: Exit never stores a position of one list under the name of another.
void BarCore::SuspendBar() {
    if (suspended_.Active)
        return;
    suspended_ = {};
    suspended_.Active = true;
    suspended_.TimerWasRunning = Timer1->isActive();
    Timer1->stop();
    emit BarVisibilityWanted(false);
}

void BarCore::RestoreBar() {
    if (!suspended_.Active)
        return;
    if (suspended_.ListsLent) {
        Words = std::move(suspended_.Words);
        Pinyins = std::move(suspended_.Pinyins);
        Explanations = std::move(suspended_.Explanations);
    }
    const bool restart = suspended_.TimerWasRunning;
    suspended_ = {};
    if (options_.Display == DisplayMode::Bar)
        emit BarVisibilityWanted(true);
    if (restart)
        Timer1->start();
}

QStringList BarCore::VocabularyNames() const {
    return DictDB ? DictDB->VocabularyNames : QStringList();
}

LoadResult BarCore::LoadChallengeWords(const QString& name, QStringList& words,
                                       QStringList& pinyins, QStringList& explanations) {
    if (suspended_.Active && !suspended_.ListsLent) {
        suspended_.ListsLent = true;
        suspended_.Words = Words;
        suspended_.Pinyins = Pinyins;
        suspended_.Explanations = Explanations;
    }
    const LoadResult result = ReloadWords(name);
    words = Words;
    pinyins = Pinyins;
    explanations = Explanations;
    return result;
}

QString BarCore::BookmarkPath() const {
    return context_.DataFolder() + QStringLiteral("/lingtide.bm");
}

QStringList BarCore::BookmarkLines() const {
    return BookmarkFile(BookmarkPath()).Lines();
}

void BarCore::BookmarksEdited() {
    // The items are built afresh without ticks; a stretch already loaded keeps playing.
    tickedBookmark_ = -1;
    emit BookmarksChanged();
    Changed();
}

void BarCore::StopForBookmark() {
    Timer1->stop();
    if (Voice)
        Voice->RestartVoice();
}

bool BarCore::LoadBookmarkStretch(const QString& line) {
    QString error;
    const std::optional<BookmarkLine> bookmark = ParseBookmarkLine(line, &error);
    if (!bookmark) {
        // The play stays stopped until the user starts it again with Pause.
        options_.Paused = true;
        Changed();
        emit Notice(error, true);
        return false;
    }
    ReloadWordRange(bookmark->Vocabulary, bookmark->Start, bookmark->End);
    PlayIndex = 0;
    return true;
}

void BarCore::PlayBookmark(int item, const QString& line) {
    StopForBookmark();
    tickedBookmark_ = item;
    if (!LoadBookmarkStretch(line))
        return;
    try {
        WriteSettings(context_, {{&Settings::BookMark, line}});
    } catch (const IniWriteError& error) {
        // The stretch plays all the same; only Recent will not know it next time.
        emit Notice(QString::fromUtf8(error.what()), true);
    }
    rangePlay_ = true;
    Play();
}

void BarCore::ToggleRecent() {
    StopForBookmark();
    tickedBookmark_ = -1;
    options_.Recent = !options_.Recent;
    const QString remembered = ReadSettingText(context_, Settings::BookMark);
    if (options_.Recent && remembered.isEmpty())
        options_.Recent = false;
    if (options_.Recent) {
        if (!LoadBookmarkStretch(remembered))
            return;
        rangePlay_ = true;
    } else {
        ReloadWords(DbName);
        PlayIndex = 0;
        rangePlay_ = false;
    }
    Play();
}

void BarCore::AddBookmark() {
    const int count = static_cast<int>(Words.size());
    const QString line = BookmarkLineText(DbName, BookmarkAddStart(PlayIndex, count), count);
    QString error;
    if (!BookmarkFile(BookmarkPath()).Append(line, &error)) {
        emit Notice(error, true);
        return;
    }
    emit BookmarksChanged();
    Changed();
}
