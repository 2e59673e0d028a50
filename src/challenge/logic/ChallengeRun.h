// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeRun: the timed quiz of one challenge, driven tick by tick by its window.
#pragma once

#include "ChallengeFiles.h"
#include "ChallengeWords.h"
#include "NumberBag.h"

#include <QString>

#include <array>
#include <functional>

class Clock;

// What a challenge asks: built by the set-up window's Apply.
struct ChallengeRunInput {
    QString VocabularyName;
    int ChallengeWordCount = 10;
    int ThinkSeconds = 5;
    ChallengeLists Lists;
    WordLists Vocabulary; // the vocabulary the questions come from, and the wrong answers
    // Told of every judged question: its word, and whether the answer chosen was right (a
    // question that timed out without a choice is wrong).
    std::function<void(const QString& word, bool right)> Answered;
};

// The window shows what this class holds after each call and runs its one-second timer
// exactly while TimerOn() is true. After a Tick that returns Judged it waits PauseMs with the
// answers locked, then calls EndPause.
class ChallengeRun {
public:
    static constexpr int TickMs = 1000;
    static constexpr int PauseMs = 500;

    enum class Phase {
        Waiting,   // shown, before Start
        Asking,    // a question is on screen and the seconds count down
        Pausing,   // judged; the picture stays in view until EndPause
        Finished,  // scored and recorded: show Msg11 with Score(), then close
        Failed,    // a file could not be read or written: report Error(), stay with timer off
        Cancelled, // Cancel confirmed: close without scoring
    };
    enum class Verdict { None, Right, Wrong };
    enum class TickEvent {
        Ignored,  // the timer is off
        Counted,  // one second less
        Judged,   // the time ran out: pause, then the next question
        Finished, // the last question was judged and everything recorded
        Failed,   // the last question was judged but a file failed
    };
    // Receives the word of each question and its pinyin as the voice should read them.
    using Speaker = std::function<void(const QString& word, const QString& pinyin)>;

    ChallengeRun(ChallengeRunInput input, ChallengeFolder folder, const Clock& clock,
                 NumberBag::RandomSource random = {}, Speaker speak = {});

    void Start();
    // The selected answer button, 0 ... 4, or -1 for none. Only while Asking.
    void Select(int button);
    TickEvent Tick();
    void EndPause();

    // Cancel: the countdown stands still while the question is asked...
    void BeginCancel();
    // ...and goes on from where it stood when the user changes their mind,
    void ResumeAfterCancel();
    // ...or the challenge ends without a score, leaving both files alone.
    void ConfirmCancel();

    Phase CurrentPhase() const { return phase_; }
    bool TimerOn() const { return phase_ == Phase::Asking && !cancelling_; }
    bool AnswersEnabled() const { return phase_ == Phase::Asking; }
    // The question and the five answers are shown from Start on.
    bool QuestionVisible() const { return phase_ != Phase::Waiting; }
    bool StartVisible() const { return phase_ == Phase::Waiting; }

    int QuestionNumber() const { return questionNumber_; } // the digit display: 0 before Start
    int SecondsLeft() const { return secondsLeft_; }
    QString Word() const { return word_; }
    // The pinyin of the word asked, for its tone colours.
    QString QuestionPinyin() const { return input_.Lists.Pinyins.value(questionIndex_); }
    const std::array<QString, 5>& Answers() const { return answers_; }
    int Selected() const { return selected_; }
    const std::array<int, 10>& AnswerSlots() const { return slots_; }
    bool CheckAnswer() const;
    Verdict LastVerdict() const { return verdict_; }
    // While a judged question pauses: whether the button shows its right explanation (the
    // candidates may repeat it), and the asked word's pinyin, so that the window can teach it.
    bool IsRightAnswer(int button) const;
    QString JudgedPinyin() const;

    int RightCount() const;
    int Score() const { return score_; }
    QString ScoreRecord() const { return scoreRecord_; }
    QString Error() const { return error_; }
    const ChallengeLists& Lists() const { return input_.Lists; }
    const QString& VocabularyName() const { return input_.VocabularyName; }
    int ThinkSeconds() const { return input_.ThinkSeconds; }

private:
    void UpdateTestDisp();
    void Finish();

    ChallengeRunInput input_;
    ChallengeFolder folder_;
    const Clock& clock_;
    NumberBag::RandomSource random_;
    Speaker speak_;

    int questionCount_ = 0;
    Phase phase_ = Phase::Waiting;
    bool cancelling_ = false;
    int questionIndex_ = 0;
    int questionNumber_ = 0;
    int secondsLeft_ = 0;
    QString word_;
    std::array<QString, 5> answers_;
    std::array<int, 10> slots_{};
    int selected_ = -1;
    Verdict verdict_ = Verdict::None;
    int score_ = 0;
    QString scoreRecord_;
    QString error_;
};

// The word as the voice reads it: alternatives written with "/" are read with "或".
QString ChallengeSpokenText(const QString& word);
// The same for its pinyin: "/" is read "huò".
QString ChallengeSpokenPinyin(const QString& pinyin);
