// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeRun: questions, countdown, judging, scoring and the two files at the end.
#include "ChallengeRun.h"

#include "Clock.h"
#include "ScoreHistory.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Runs a challenge from the first question to the saved result as a set of phases. Start moves
// from Waiting to Asking; Tick counts down, judges the answer at zero and moves to Pausing, and
// EndPause brings up the next question. After the last question Tick calls Finish instead, which
// writes the challenge file and the score record and ends in Finished or Failed. Start, Select and
// EndPause do nothing outside their phase, so a late call cannot disturb the run.
QString ChallengeSpokenText(const QString& word) {
    QString spoken = word;
    return spoken.replace(u'/', u"或"_s);
}

// The spaces keep the inserted syllable apart from its neighbours: "a/b" becomes "a huò b".
QString ChallengeSpokenPinyin(const QString& pinyin) {
    QString spoken = pinyin;
    return spoken.replace(u'/', u" huò "_s);
}

ChallengeRun::ChallengeRun(ChallengeRunInput input, ChallengeFolder folder, const Clock& clock,
                           NumberBag::RandomSource random, Speaker speak)
    : input_(std::move(input)), folder_(std::move(folder)), clock_(clock),
      random_(std::move(random)), speak_(std::move(speak)) {
    // Asking for 10 questions with 7 prepared words gives 7, and a negative count gives 0.
    questionCount_ = std::max(0, std::min(input_.ChallengeWordCount, input_.Lists.Count()));
    secondsLeft_ = input_.ThinkSeconds;
    slots_.fill(-1);
}

void ChallengeRun::Start() {
    if (phase_ != Phase::Waiting)
        return;
    questionIndex_ = 0;
    // With nothing to ask, the run goes straight to the files and never enters Asking.
    if (questionCount_ == 0) {
        Finish();
        return;
    }
    UpdateTestDisp();
    phase_ = Phase::Asking;
}

// Sets up the question at questionIndex_ and clears the last choice and verdict. The phase is left
// to the callers, Start and EndPause.
void ChallengeRun::UpdateTestDisp() {
    questionNumber_ = questionIndex_ + 1;
    secondsLeft_ = input_.ThinkSeconds;
    word_ = input_.Lists.Words.value(questionIndex_);
    if (speak_)
        speak_(ChallengeSpokenText(word_),
               ChallengeSpokenPinyin(input_.Lists.Pinyins.value(questionIndex_)));

    // Slots 0-4: the button numbers in random order; the button in slot 4 gets the right answer.
    NumberBag buttons(random_);
    buttons.AddRange(1, 5);
    for (int j = 0; j < 5; ++j)
        slots_[j] = buttons.TakeRandom();
    // Slots 5-8: four different words of the vocabulary, the asked one not excluded.
    NumberBag candidates(random_);
    candidates.AddRange(1, input_.Vocabulary.Count());
    // The bag holds numbers from 1, the lists count from 0, hence the minus one. With fewer than
    // four words the remaining slots get -1, for which value() returns an empty answer.
    for (int j = 5; j < 9; ++j)
        slots_[j] = candidates.Count() > 0 ? candidates.TakeRandom() - 1 : -1;
    slots_[9] = input_.Lists.Indexes.value(questionIndex_).toInt();

    for (int k = 1; k <= 5; ++k) {
        // Finds the slot holding button k and takes the word five slots further on. With slots 0-4
        // as 3, 1, 5, 2, 4, button 4 is in slot 4 and gets slot 9, the right answer, while button
        // 1 gets slot 6.
        const int j =
            static_cast<int>(std::find(slots_.begin(), slots_.begin() + 5, k) - slots_.begin());
        answers_[k - 1] = input_.Vocabulary.Explanations.value(slots_[j + 5]);
    }
    selected_ = -1;
    verdict_ = Verdict::None;
}

// A number outside 0 to 4 clears the choice. Outside Asking the call is ignored, so a judged
// choice stays as it was.
void ChallengeRun::Select(int button) {
    if (phase_ == Phase::Asking)
        selected_ = button >= 0 && button < 5 ? button : -1;
}

// Compares explanation texts, not slots, so another button that happens to show the same
// explanation also counts as right.
bool ChallengeRun::CheckAnswer() const {
    return selected_ >= 0 && answers_[selected_] == input_.Lists.Explanations.value(questionIndex_);
}

bool ChallengeRun::IsRightAnswer(int button) const {
    // The judged question is the one before the index Tick moved on.
    return verdict_ != Verdict::None && button >= 0 && button < 5 &&
           answers_[button] == input_.Lists.Explanations.value(questionIndex_ - 1);
}

QString ChallengeRun::JudgedPinyin() const {
    return verdict_ == Verdict::None ? QString() : input_.Lists.Pinyins.value(questionIndex_ - 1);
}

// With 3 seconds to think, two calls return Counted and the third judges.
ChallengeRun::TickEvent ChallengeRun::Tick() {
    if (!TimerOn())
        return TickEvent::Ignored;
    --secondsLeft_;
    if (secondsLeft_ > 0)
        return TickEvent::Counted;

    // Must come before questionIndex_ moves on, as CheckAnswer reads the explanation at that
    // index.
    const bool right = CheckAnswer();
    verdict_ = right ? Verdict::Right : Verdict::Wrong;
    // This mark is what RightCount and Finish go by later; a wrong answer leaves the entry
    // untouched.
    if (right)
        input_.Lists.Results[questionIndex_] = QString(u'1');
    if (input_.Answered)
        input_.Answered(input_.Lists.Words.value(questionIndex_), right);
    ++questionIndex_;
    if (questionIndex_ < questionCount_) {
        phase_ = Phase::Pausing;
        return TickEvent::Judged;
    }
    Finish();
    // Finish reports through phase_, so the event is read from there.
    return phase_ == Phase::Finished ? TickEvent::Finished : TickEvent::Failed;
}

void ChallengeRun::EndPause() {
    if (phase_ != Phase::Pausing)
        return;
    UpdateTestDisp();
    phase_ = Phase::Asking;
}

// Leaves phase_ alone, so that ResumeAfterCancel only has to lower the flag for the run to go on
// where it was.
void ChallengeRun::BeginCancel() {
    cancelling_ = true;
}

void ChallengeRun::ResumeAfterCancel() {
    cancelling_ = false;
}

// A finished run stays finished, its result being saved already; from the other phases it becomes
// Cancelled.
void ChallengeRun::ConfirmCancel() {
    if (phase_ != Phase::Finished)
        phase_ = Phase::Cancelled;
    cancelling_ = false;
}

int ChallengeRun::RightCount() const {
    return static_cast<int>(input_.Lists.Results.count(QString(u'1')));
}

void ChallengeRun::Finish() {
    const ChallengeLists& lists = input_.Lists;
    QStringList rightLines;
    QStringList wrongLines;
    for (int q = 0; q < questionCount_; ++q) {
        const QString line =
            ChallengeLineText(lists.Words[q], lists.Pinyins.value(q), lists.Explanations.value(q));
        (lists.Results[q] == u"1"_s ? rightLines : wrongLines).append(line);
    }

    // Set ahead of the file work so that either early return leaves the run failed; only success
    // with both files replaces it.
    phase_ = Phase::Failed;
    const FileOutcome challenge =
        UpdateChallengeFile(folder_, input_.VocabularyName, rightLines, wrongLines);
    if (!challenge.Ok) {
        error_ = challenge.Error;
        return;
    }
    const int count = input_.ChallengeWordCount;
    // Whole-number division rounds down: 2 right of 3 gives 66. The divisor is the requested
    // count, not questionCount_, so 7 right answers with 10 requested give 70.
    score_ = count > 0 ? static_cast<int>(rightLines.size()) * 100 / count : 0;
    scoreRecord_ = ScoreRecordLine(input_.VocabularyName, count, score_, clock_.Now());
    const FileOutcome record = AddScoreRecord(folder_, scoreRecord_);
    if (!record.Ok) {
        error_ = record.Error;
        return;
    }
    phase_ = Phase::Finished;
}
