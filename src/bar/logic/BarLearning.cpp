// SPDX-License-Identifier: GPL-3.0-or-later
// BarLearning: opening the progress database, recording answers and choosing the Learn word.
#include "BarLearning.h"

#include "BarPlay.h"
#include "ProgramContext.h"
#include "Settings.h"
#include "TextTools.h"
#include "VocabularyNames.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

QString ProgressProblemText(const ProgramContext& context, const ProgressError& error) {
    static const char* const keys[] = {"Failed",       "Damaged",  "Locked", "ReadOnly",
                                       "Incompatible", "BadInput", "Failed"};
    const auto kind = static_cast<size_t>(error.Kind);
    const char* key = kind < std::size(keys) ? keys[kind] : "Failed";
    return FormatText(context.LangText(QStringLiteral("Progress"), QLatin1String(key)),
                      {error.Detail});
}

BarLearning::BarLearning(BarPlay& play, ProgramContext& context, QObject* parent)
    : QObject(parent), play_(play), context_(context),
      clock_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

BarLearning::~BarLearning() = default;

void BarLearning::Open() {
    store_.reset();
    retryOpen_ = false;
    const QString path = context_.DataFolder() + QStringLiteral("/progress.sqlite");
    ProgressOpenResult opened = ProgressStore::Open(path);
    if (opened.Error.Kind == ProgressError::Code::Locked) {
        // Held by another program for now: tried again at the first answer. Nothing was
        // answered yet, so nothing is said to be lost.
        retryOpen_ = true;
        problem_ = FormatText(Text("Limits", "LockedAtStart"),
                              {QDir::toNativeSeparators(path), opened.Error.Detail});
        emit Notice(problem_, true);
    } else if (opened.Error || !opened.Store) {
        problem_ = ProgressProblemText(context_, opened.Error);
        emit Notice(problem_, true);
    } else {
        store_ = std::move(opened.Store);
        problem_.clear();
    }
    stale_ = true;
    emit StateChanged();
}

bool BarLearning::OpenAgain() {
    if (store_ || !retryOpen_)
        return store_ != nullptr;
    const QString path = context_.DataFolder() + QStringLiteral("/progress.sqlite");
    ProgressOpenResult opened = ProgressStore::Open(path);
    if (opened.Store) {
        store_ = std::move(opened.Store);
        retryOpen_ = false;
        problem_.clear();
        stale_ = true;
        answerErrorTold_ = false;
        emit StateChanged();
        return true;
    }
    // Still locked: the answer given now is lost, and said so (once). Any other fault ends
    // the tries.
    retryOpen_ = opened.Error.Kind == ProgressError::Code::Locked;
    opened.Error.Detail =
        QDir::toNativeSeparators(path) + QStringLiteral(": ") + opened.Error.Detail;
    Tell(opened.Error);
    if (!retryOpen_) {
        problem_ = ProgressProblemText(context_, opened.Error);
        emit StateChanged();
    }
    return false;
}

void BarLearning::SetLearnMode(bool on) {
    learnMode_ = on && (store_ || retryOpen_);
    // Random order would pick its own word over the one to learn.
    if (learnMode_)
        play_.SetRandom(false);
    play_.SetRecallFirst(learnMode_);
    nothingDueTold_ = false;
    picked_ = -1;
    stale_ = true;
    emit StateChanged();
}

bool BarLearning::LearnModeToKeep() const {
    return store_ ? learnMode_ : ReadSettingFlag(context_, Settings::LearnEnabled);
}

void BarLearning::Reload() {
    stale_ = true;
}

void BarLearning::Tell(const ProgressError& error) {
    // A locked file would otherwise put up one box per answer.
    if (answerErrorTold_)
        return;
    answerErrorTold_ = true;
    emit Notice(ProgressProblemText(context_, error), true);
}

bool BarLearning::Answer(const QString& vocabulary, const QString& word, ReviewRating rating,
                         qint64 nowMs) {
    if (vocabulary.isEmpty() || word.isEmpty() || !OpenAgain())
        return false;
    // Preferences may have changed it since the last answer.
    store_->SetDesiredRetention(ReadSettingInt(context_, Settings::DesiredRetention) / 100.0);
    const AnswerResult result = store_->Answer(vocabulary, word, static_cast<int>(rating), nowMs);
    if (result.Error) {
        Tell(result.Error);
        return false;
    }
    answerErrorTold_ = false;
    if (queue_ && !stale_ && vocabulary == queueVocabulary_)
        queue_->Update(word, result.Card);
    return true;
}

bool BarLearning::AnswerShown(ReviewRating rating) {
    if (!CanAnswerShown())
        return false;
    const QString vocabulary = shownVocabulary_;
    const QString word = shownWord_;
    shownWord_.clear();
    emit StateChanged();
    if (!Answer(vocabulary, word, rating, clock_()))
        return false;
    // The learner has dealt with the word: the next one comes at once.
    play_.StepNow();
    return true;
}

void BarLearning::Shown(const QString& vocabulary, const QString& word) {
    // The word the round picked: unanswered, it comes round again after the others.
    if (learnMode_ && queue_ && picked_ >= 0 && play_.PlayIndex() == picked_ &&
        queueWords_.value(picked_) == word)
        queue_->Shown(picked_, clock_());
    picked_ = -1;
    const bool changed = shownWord_.isEmpty() != word.isEmpty();
    shownVocabulary_ = vocabulary;
    shownWord_ = word;
    if (changed)
        emit StateChanged();
}

void BarLearning::Rebuild() {
    stale_ = false;
    // Said once per vocabulary: a box every time the last due word is answered would stand in
    // the way of learning.
    if (play_.DbName() != queueVocabulary_)
        nothingDueTold_ = false;
    queueWords_ = play_.Words();
    queueVocabulary_ = play_.DbName();
    ProgressError error;
    auto cards = store_->Cards(queueVocabulary_, &error);
    std::vector<qint64> first;
    if (!error)
        first = store_->FirstReviews(queueVocabulary_, &error);
    if (error) {
        queue_.reset();
        // On the bar: a box in the play loop would stand over the bar and take its keys.
        if (!answerErrorTold_)
            emit BarNotice(ProgressProblemText(context_, error));
        answerErrorTold_ = true;
        return;
    }
    queue_.emplace(queueWords_, cards, std::move(first));
}

void BarLearning::BeforeStep() {
    picked_ = -1;
    if (!learnMode_ || !store_ || play_.Words().isEmpty())
        return;
    // Another vocabulary, a bookmark's stretch or the lists given back after a challenge.
    if (stale_ || play_.Words() != queueWords_ || play_.DbName() != queueVocabulary_)
        Rebuild();
    if (!queue_)
        return;
    const qint64 now = clock_();
    const qint64 dayStart = LocalDayStartMs(now);
    const LearnPick pick =
        queue_->Next(now, dayStart, ReadSettingInt(context_, Settings::NewPerDay));
    TellAbout(pick, now, dayStart);
    if (pick.What != LearnPick::Kind::NothingDue) {
        picked_ = pick.Index;
        play_.JumpTo(pick.Index);
    }
}

void BarLearning::TellAbout(const LearnPick& pick, qint64 now, qint64 dayStart) {
    const int newPerDay = ReadSettingInt(context_, Settings::NewPerDay);
    if (pick.NewLimitReached && limitToldDay_ != dayStart && newPerDay > 0) {
        limitToldDay_ = dayStart;
        emit BarNotice(FormatText(Text("Learn", "NewLimit"), {WordCount(newPerDay)}));
        return;
    }
    if (pick.What == LearnPick::Kind::NothingDue) {
        if (nothingDueTold_)
            return;
        nothingDueTold_ = true;
        // Without a waiting card the next words to learn are tomorrow's new ones.
        const qint64 next = pick.NextDueMs.value_or(dayStart + FsrsScheduler::DayMs);
        emit BarNotice(
            FormatText(Text("Learn", "NothingDue"), {LearnTimeText(next, dayStart, QLocale())}));
        return;
    }
    // The first due word of the day, and the first after a spell of nothing due.
    if (pick.What == LearnPick::Kind::Due && (dueToldDay_ != dayStart || nothingDueTold_)) {
        dueToldDay_ = dayStart;
        emit BarNotice(FormatText(Text("Learn", "DueNow"), {WordCount(queue_->DueCount(now))}));
    }
    nothingDueTold_ = false;
}

QString LearnTimeText(qint64 ms, qint64 dayStart, const QLocale& locale) {
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    // The locale's short clock time without its seconds: a minute is as near as anyone plans.
    QString clock = locale.timeFormat(QLocale::ShortFormat);
    clock.remove(QRegularExpression(QStringLiteral("[^hHmsaApPt]*s+")));
    const QString time = locale.toString(when.time(), clock.trimmed());
    // Today's time needs no date; a later day's does.
    if (ms < dayStart + FsrsScheduler::DayMs)
        return time;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + time;
}

QString BarLearning::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

QString BarLearning::WordCount(qint64 n) const {
    return CountText(context_, QStringLiteral("Words"), n);
}
