// SPDX-License-Identifier: GPL-3.0-or-later
// BarLearning: the bar's side of spaced repetition: the progress database opened at start, the
// answers given on the bar and in the challenge, and the Learn play mode's choice of word.
#pragma once

#include "FsrsScheduler.h"
#include "LearnQueue.h"
#include "ProgressStore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BarPlay;
class QLocale;
class ProgramContext;

class BarLearning : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // Unix milliseconds, UTC

    BarLearning(BarPlay& play, ProgramContext& context, QObject* parent = nullptr);
    ~BarLearning() override;

    // Opens data/progress.sqlite. A file that cannot be used is told once through Notice; the
    // bar then plays without the store and records nothing. A file locked by another program
    // is tried again at the first answer, and used from then on once the lock has gone.
    void Open();
    // Null without a usable database; StoreProblem() then says why.
    ProgressStore* Store() const { return store_.get(); }
    QString StoreProblem() const { return problem_; }
    // A store, or one to be tried again at the first answer.
    bool HasStore() const { return store_ != nullptr || retryOpen_; }

    // The Learn play mode: a round through the due words and up to [Learn] NewPerDay new words
    // a day, each word shown first without its meaning (recall first).
    bool LearnMode() const { return learnMode_; }
    void SetLearnMode(bool on);
    // What Exit stores as [Learn] Enabled: the mode, or without a store the stored choice, so
    // that a file locked for one run does not switch Learn off for good.
    bool LearnModeToKeep() const;

    // Records one answer; the Learn order follows it. False when nothing was recorded (no
    // store, or an error, which is told through Notice).
    bool Answer(const QString& vocabulary, const QString& word, ReviewRating rating, qint64 nowMs);
    // The answer to the word the bar shows now, once: a second answer waits for the next word.
    bool AnswerShown(ReviewRating rating);
    bool CanAnswerShown() const { return HasStore() && !shownWord_.isEmpty(); }

    // Called by the play before each step: in Learn mode it moves the position to the word to
    // learn, or says once on the bar that nothing is due and leaves the play as it is.
    void BeforeStep();
    // Called with each step: the word shown, which the bar's answers rate.
    void Shown(const QString& vocabulary, const QString& word);
    // The cards changed outside the bar (an import): the Learn order is read again.
    void Reload();

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    qint64 Now() const { return clock_(); }

signals:
    // A message box owned by the bar: for what the learner did (an answer that failed) and the
    // start, never from the play loop.
    void Notice(const QString& text, bool warning);
    // A notice of the Learn round, shown on the bar with the step that follows it.
    void BarNotice(const QString& text);
    // The Learn check mark and the answer items follow.
    void StateChanged();

private:
    void Rebuild();
    bool OpenAgain();
    void Tell(const ProgressError& error);
    // The notices of the round for this pick: once per spell of nothing due, once a day for
    // the first due word and for the new words used up.
    void TellAbout(const LearnPick& pick, qint64 now, qint64 dayStart);
    QString Text(const char* section, const char* key) const;
    // "1 word", "3 words" in the plural forms of the interface's language.
    QString WordCount(qint64 n) const;

    BarPlay& play_;
    ProgramContext& context_;
    Clock clock_;
    std::unique_ptr<ProgressStore> store_;
    QString problem_;
    bool retryOpen_ = false; // the file was locked at start
    bool learnMode_ = false;
    // The order over the words in play, built from the lists it names; rebuilt when they change.
    std::optional<LearnQueue> queue_;
    QStringList queueWords_;
    QString queueVocabulary_;
    bool stale_ = true;
    bool nothingDueTold_ = false;
    qint64 dueToldDay_ = -1;
    qint64 limitToldDay_ = -1;
    int picked_ = -1; // the index BeforeStep moved the play to
    bool answerErrorTold_ = false;
    QString shownVocabulary_;
    QString shownWord_;
};

// When a notice of the round says the next word falls due: the locale's short time without
// seconds, with the date when it is not today (the local day starting at dayStart).
QString LearnTimeText(qint64 ms, qint64 dayStart, const QLocale& locale);

// The [Progress] text of an error's kind with its detail.
QString ProgressProblemText(const ProgramContext& context, const ProgressError& error);
