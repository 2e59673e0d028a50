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

    // The Learn play mode: due words first, then new words up to [Learn] NewPerDay a day.
    bool LearnMode() const { return learnMode_; }
    void SetLearnMode(bool on);

    // Records one answer; the Learn order follows it. False when nothing was recorded (no
    // store, or an error, which is told through Notice).
    bool Answer(const QString& vocabulary, const QString& word, ReviewRating rating, qint64 nowMs);
    // The answer to the word the bar shows now, once: a second answer waits for the next word.
    bool AnswerShown(ReviewRating rating);
    bool CanAnswerShown() const { return HasStore() && !shownWord_.isEmpty(); }

    // Called by the play before each step: in Learn mode it moves the position to the word to
    // learn, or says once that nothing is due and leaves the play as it is.
    void BeforeStep();
    // Called with each step: the word shown, which the bar's answers rate.
    void Shown(const QString& vocabulary, const QString& word);
    // The cards changed outside the bar (an import): the Learn order is read again.
    void Reload();

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    qint64 Now() const { return clock_(); }

signals:
    // A message box owned by the bar.
    void Notice(const QString& text, bool warning);
    // The Learn check mark and the answer items follow.
    void StateChanged();

private:
    void Rebuild();
    bool OpenAgain();
    void Tell(const ProgressError& error);
    QString Text(const char* section, const char* key) const;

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
    bool answerErrorTold_ = false;
    QString shownVocabulary_;
    QString shownWord_;
};

// The [Progress] text of an error's kind with its detail.
QString ProgressProblemText(const ProgramContext& context, const ProgressError& error);
