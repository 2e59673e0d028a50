// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the timed quiz, driven tick by tick: questions and answers, the countdown, judging at
// the end of the think time, the pause, Cancel, the score, and the two files written at the end.
#include "ChallengeRun.h"
#include "ChallengeFixture.h"

using namespace challengetest;

namespace {

// What the user does during one question.
enum class Choice { Right, Wrong, None };

// Stands in for the window around a timed quiz: no real timer runs, a call of Tick() is one
// second, and the tests make the calls that Start, the pause and Cancel stand for. The run reports
// back through callbacks that capture this fixture and append to its lists, so a run has to be
// gone before the fixture is. Files go to the temporary data folder, and the fixed clock makes the
// score record predictable to the second.
class ChallengeRunTest : public DataFolderTest {
protected:
    // Questions asking the vocabulary words at these positions, in this order.
    static ChallengeLists Asking(const WordLists& vocabulary, const QList<int>& positions) {
        // The positions index the vocabulary's lists directly, so each must be below the
        // vocabulary's size. The position also goes into the lists as the fourth value, beside the
        // three texts it was used to fetch.
        ChallengeLists lists;
        for (int c : positions)
            lists.Append(vocabulary.Words[c], vocabulary.Pinyins[c], vocabulary.Explanations[c], c);
        return lists;
    }

    // A run whose answer buttons come from draws that always take the first number left: the
    // fifth button shows the right explanation, buttons 1 to 4 those of words 0 to 3.
    std::unique_ptr<ChallengeRun> Run(const QList<int>& positions, int thinkSeconds = 5,
                                      WordLists vocabulary = Vocabulary(100),
                                      FileWriter writer = {},
                                      NumberBag::RandomSource random = First()) {
        ChallengeRunInput input;
        input.VocabularyName = u"HSK"_s;
        input.ChallengeWordCount = static_cast<int>(positions.size());
        input.ThinkSeconds = thinkSeconds;
        // The questions have to be copied out of the vocabulary here, before the next line moves
        // it away; the other way round Asking would index emptied lists.
        input.Lists = Asking(vocabulary, positions);
        input.Vocabulary = std::move(vocabulary);
        // Keeps word and verdict as one text, such as "w10 right", so that a single list
        // comparison checks which questions were reported, how they were judged and in what order.
        input.Answered = [this](const QString& word, bool right) {
            answered << word + (right ? u" right"_s : u" wrong"_s);
        };
        return std::make_unique<ChallengeRun>(std::move(input), Folder(std::move(writer)), clock,
                                              std::move(random),
                                              [this](const QString& word, const QString& pinyin) {
                                                  spoken << word;
                                                  spokenPinyin << pinyin;
                                              });
    }

    // Answers every question as planned and lets its time run out; returns the last tick's event.
    static ChallengeRun::TickEvent Play(ChallengeRun& run, const QList<Choice>& plan) {
        // The plan may be shorter than the run's question list. Then the last event is Judged and
        // the run is left in its pause, which lets a test go on by hand from there; with a full
        // plan it is Finished, or Failed when a file could not be written.
        run.Start();
        ChallengeRun::TickEvent event = ChallengeRun::TickEvent::Ignored;
        for (qsizetype q = 0; q < plan.size(); ++q) {
            // A judged question leaves the run pausing, and ticks are ignored until EndPause()
            // opens the next one. The check comes first so that a run which ended early is noticed
            // at the question where it happened.
            if (q > 0) {
                EXPECT_EQ(event, ChallengeRun::TickEvent::Judged);
                run.EndPause();
            }
            const Choice choice = plan[q];
            // Button indexes count from 0. With the default draws index 4 holds the right
            // explanation and index 0 that of word 0, so Wrong is a wrong answer for any asked
            // word but word 0. The -1 leaves no button chosen.
            run.Select(choice == Choice::Right ? 4 : choice == Choice::Wrong ? 0 : -1);
            for (int s = 0; s < run.ThinkSeconds(); ++s)
                event = run.Tick();
        }
        return event;
    }

    // This moment appears in the score records as "2024-03-05@07:08:09"; the expected texts below
    // depend on it.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))};
    QStringList spoken;
    QStringList spokenPinyin;
    QStringList answered;
};

// Each judged question is reported once, when its time runs out: the chosen right answer as
// right, a wrong one and none at all as wrong; a cancelled question reports nothing.
TEST_F(ChallengeRunTest, EveryJudgedQuestionIsReportedAsAnAnswer) {
    // Four questions but a plan for three: the run is still going after Play(), so the fourth can
    // be opened, answered and then cancelled. Its right answer must not reach the list, which
    // stays at three entries.
    auto run = Run({10, 11, 12, 13});
    EXPECT_EQ(Play(*run, {Choice::Right, Choice::Wrong, Choice::None}),
              ChallengeRun::TickEvent::Judged);
    EXPECT_EQ(answered, (QStringList{u"w10 right"_s, u"w11 wrong"_s, u"w12 wrong"_s}));
    run->EndPause();
    run->Select(4);
    run->Tick();
    run->BeginCancel();
    run->ConfirmCancel();
    EXPECT_EQ(answered.size(), 3);
}

TEST_F(ChallengeRunTest, CountdownJudgesOnlyWhenTheTimeRunsOut) {
    auto run = Run({10, 11, 12});
    EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Waiting);
    EXPECT_EQ(run->QuestionNumber(), 0);
    EXPECT_EQ(run->SecondsLeft(), 5);
    EXPECT_FALSE(run->QuestionVisible());
    EXPECT_FALSE(run->TimerOn());
    // A tick before Start() must change nothing, or a timer event arriving early would take a
    // second from the first question.
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Ignored);
    EXPECT_EQ(run->SecondsLeft(), 5);

    run->Start();
    EXPECT_FALSE(run->StartVisible());
    EXPECT_TRUE(run->TimerOn());
    EXPECT_EQ(run->QuestionNumber(), 1);
    EXPECT_EQ(run->Word(), u"w10"_s);
    EXPECT_EQ(spoken, QStringList{u"w10"_s});
    EXPECT_EQ(run->Answers(),
              (std::array<QString, 5>{u"e00"_s, u"e01"_s, u"e02"_s, u"e03"_s, u"e10"_s}));
    EXPECT_EQ(run->Selected(), -1);

    // The right answer, then another one: only the choice at the end counts.
    run->Select(4);
    // With 5 seconds the first four ticks only count, 5 to 4, 3, 2 and 1. The fifth reaches zero
    // and judges, so the choice can still be changed while one second is left.
    for (int left = 4; left >= 1; --left) {
        EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Counted);
        EXPECT_EQ(run->SecondsLeft(), left);
        EXPECT_EQ(run->LastVerdict(), ChallengeRun::Verdict::None);
    }
    run->Select(0);
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Judged);
    EXPECT_EQ(run->LastVerdict(), ChallengeRun::Verdict::Wrong);
    EXPECT_EQ(run->Lists().Results[0], u"0"_s);

    // The pause: the picture stays, the countdown and the answers rest.
    EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Pausing);
    EXPECT_FALSE(run->TimerOn());
    EXPECT_FALSE(run->AnswersEnabled());
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Ignored);
    // A choice made during the pause is dropped: the selection remains 0, the button that was
    // judged. Were it accepted, the marks on the screen could disagree with the stored result.
    run->Select(4);
    EXPECT_EQ(run->Selected(), 0);
    EXPECT_EQ(run->QuestionNumber(), 1);

    run->EndPause();
    EXPECT_TRUE(run->TimerOn());
    EXPECT_EQ(run->QuestionNumber(), 2);
    EXPECT_EQ(run->Word(), u"w11"_s);
    EXPECT_EQ(run->SecondsLeft(), 5);
    EXPECT_EQ(run->Selected(), -1);
    EXPECT_EQ(run->LastVerdict(), ChallengeRun::Verdict::None);
    run->Select(4);
    for (int s = 0; s < 4; ++s)
        run->Tick();
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Judged);
    EXPECT_EQ(run->LastVerdict(), ChallengeRun::Verdict::Right);
    EXPECT_EQ(run->Lists().Results[1], u"1"_s);

    // No answer at all is wrong; the last question finishes the challenge.
    run->EndPause();
    for (int s = 0; s < 4; ++s)
        run->Tick();
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Finished);
    EXPECT_EQ(run->LastVerdict(), ChallengeRun::Verdict::Wrong);
    EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Finished);
    EXPECT_FALSE(run->TimerOn());
    EXPECT_EQ(run->RightCount(), 1);
    // One right answer of three is 100 / 3 = 33.3, kept as the whole number 33.
    EXPECT_EQ(run->Score(), 33);
    EXPECT_EQ(spoken, (QStringList{u"w10"_s, u"w11"_s, u"w12"_s}));
}

TEST_F(ChallengeRunTest, AnswerButtonsAreFilledFromTheSlots) {
    // Buttons drawn 3, 1, 5, 2, 4; candidates at positions 10, 0, 29, 6.
    auto run = Run({20}, 5, Vocabulary(30), {}, Script({2, 0, 2, 0, 0, 10, 0, 27, 5}));
    run->Start();
    // Slots 0 to 4 name buttons, counted from 1, and slots 5 to 9 the word positions they show,
    // pair by pair. Button 3 shows word 10, button 1 word 0, button 5 word 29, button 2 word 6,
    // and button 4 the asked word 20, which is why Select(3) is right.
    EXPECT_EQ(run->AnswerSlots(), (std::array<int, 10>{3, 1, 5, 2, 4, 10, 0, 29, 6, 20}));
    EXPECT_EQ(run->Answers(),
              (std::array<QString, 5>{u"e00"_s, u"e06"_s, u"e10"_s, u"e20"_s, u"e29"_s}));
    run->Select(3);
    EXPECT_TRUE(run->CheckAnswer());
}

TEST_F(ChallengeRunTest, TwoButtonsWithTheRightExplanationBothCountAsRight) {
    // Word 2 is asked and also drawn as a candidate: buttons 3 and 5 both show "e02".
    const struct {
        int button;
        ChallengeRun::Verdict verdict;
    } cases[] = {
        {4, ChallengeRun::Verdict::Right},
        {2, ChallengeRun::Verdict::Right},
        {0, ChallengeRun::Verdict::Wrong},
        {-1, ChallengeRun::Verdict::Wrong},
    };
    for (const auto& k : cases) {
        // The candidates are drawn as words 0, 1, 2 and 3 without leaving out the asked word, so
        // asking word 2 puts "e02" at index 2 as well as at index 4. A user can't tell the two
        // apart, so judging by the button's number alone would be unfair.
        auto run = Run({2}, 5);
        run->Start();
        ASSERT_EQ(run->Answers()[2], u"e02"_s);
        ASSERT_EQ(run->Answers()[4], u"e02"_s);
        run->Select(k.button);
        for (int s = 0; s < 5; ++s)
            run->Tick();
        EXPECT_EQ(run->LastVerdict(), k.verdict) << k.button;
        EXPECT_EQ(run->Score(), k.verdict == ChallengeRun::Verdict::Right ? 100 : 0) << k.button;
    }
}

TEST_F(ChallengeRunTest, ASlashIsShownAndReadAsOr) {
    WordLists vocabulary = Vocabulary(10);
    vocabulary.Words[5] = u"好/行"_s;
    vocabulary.Pinyins[5] = u"hǎo/xíng"_s;
    auto run = Run({5}, 5, vocabulary);
    run->Start();
    EXPECT_EQ(run->Word(), u"好/行"_s);
    // The word on display keeps its slash, while the speech callback gets "或" for it. In the
    // pinyin the slash becomes "huò" with a space on both sides, since pinyin syllables are spoken
    // as separate words.
    EXPECT_EQ(spoken, QStringList{u"好或行"_s});
    EXPECT_EQ(spokenPinyin, QStringList{u"hǎo huò xíng"_s});
    EXPECT_EQ(ChallengeSpokenText(u"a/b/c"_s), u"a或b或c"_s);
}

TEST_F(ChallengeRunTest, CancelHoldsTheCountdownWhereItStood) {
    auto run = Run({10, 11});
    run->Start();
    run->Tick();
    run->Tick();
    run->BeginCancel();
    EXPECT_FALSE(run->TimerOn());
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Ignored);
    // Two ticks took 5 down to 3, and the tick during the open Cancel question took nothing. After
    // the resume the next tick continues from 3 to 2 instead of beginning again at 5.
    EXPECT_EQ(run->SecondsLeft(), 3);
    run->ResumeAfterCancel();
    EXPECT_TRUE(run->TimerOn());
    run->Tick();
    EXPECT_EQ(run->SecondsLeft(), 2);

    run->BeginCancel();
    run->ConfirmCancel();
    EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Cancelled);
    EXPECT_FALSE(run->TimerOn());
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing scored, no file touched";
}

TEST_F(ChallengeRunTest, CancelChangedBeforeStartDoesNotStartTheCountdown) {
    auto run = Run({10});
    run->BeginCancel();
    // Taking Cancel back has to restore the state before it. A resume that simply switched the
    // timer on would count down with no question shown.
    run->ResumeAfterCancel();
    EXPECT_FALSE(run->TimerOn());
    EXPECT_EQ(run->Tick(), ChallengeRun::TickEvent::Ignored);
    EXPECT_EQ(run->QuestionNumber(), 0);
    run->Start();
    EXPECT_TRUE(run->TimerOn());
}

TEST_F(ChallengeRunTest, ScoreIsRightAnswersTimesHundredOverTheWordNumber) {
    const struct {
        int words;
        int right;
        int score;
    } cases[] = {
        {10, 10, 100}, {10, 0, 0}, {10, 7, 70}, {25, 13, 52}, {50, 49, 98}, {100, 37, 37},
    };
    for (const auto& k : cases) {
        // All cases share one data folder. Without the removal score.hst would gather a record per
        // case, and the comparison with exactly one record would fail from the second case on.
        QFile::remove(Path(u"HSK.tst"_s));
        QFile::remove(Path(u"score.hst"_s));
        QList<int> positions;
        QList<Choice> plan;
        for (int q = 0; q < k.words; ++q) {
            // Counts down from word 99, so 100 questions reach word 0 as well. The plan uses Right
            // and None but not Wrong, because button 0 would be a right answer for word 0. With 25
            // words and 13 right the score is 1300 / 25 = 52.
            positions << 99 - q;
            plan << (q < k.right ? Choice::Right : Choice::None);
        }
        auto run = Run(positions, 5);
        EXPECT_EQ(Play(*run, plan), ChallengeRun::TickEvent::Finished) << k.words;
        EXPECT_EQ(run->RightCount(), k.right);
        EXPECT_EQ(run->Score(), k.score) << k.words << " " << k.right;
        const QString record = u"HSK#%1#%2#2024-03-05@07:08:09"_s.arg(k.words).arg(k.score);
        EXPECT_EQ(run->ScoreRecord(), record);
        EXPECT_EQ(Read(u"score.hst"_s), EncodeLines({record}));
    }
}

TEST_F(ChallengeRunTest, EveryWordRightClearsTheChallengeFile) {
    const QList<int> positions{40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    QStringList file;
    for (int c : positions)
        file << Line(c);
    // The line for word 43 is put in capitals, so it no longer equals the line the run would
    // write. It must go all the same, which shows that a right word's line is matched without
    // regard to case.
    file[3] = file[3].toUpper(); // a line written when the word was spelt otherwise
    Write(u"HSK.tst"_s, EncodeLines(file));

    auto run = Run(positions);
    EXPECT_EQ(Play(*run, QList<Choice>(10, Choice::Right)), ChallengeRun::TickEvent::Finished);
    EXPECT_EQ(run->Score(), 100);
    // The cleared file still exists and holds nothing but the UTF-8 byte order mark.
    EXPECT_EQ(Read(u"HSK.tst"_s), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(ChallengeRunTest, EverythingWrongWithoutAFileWritesTheLinesInQuestionOrder) {
    const QList<int> positions{20, 5, 13, 2, 99, 31, 7, 64, 40, 11};
    auto run = Run(positions);
    EXPECT_EQ(Play(*run, QList<Choice>(10, Choice::None)), ChallengeRun::TickEvent::Finished);
    EXPECT_EQ(run->Score(), 0);
    QStringList lines;
    for (int c : positions)
        lines << Line(c);
    EXPECT_EQ(Read(u"HSK.tst"_s), EncodeLines(lines));
    EXPECT_EQ(Read(u"score.hst"_s), EncodeLines({u"HSK#10#0#2024-03-05@07:08:09"_s}));
}

TEST_F(ChallengeRunTest, AnExistingFileLosesTheRightWordsAndGainsTheWrongOnes) {
    Write(u"HSK.tst"_s, EncodeLines({Line(40), Line(12), Line(12).toUpper(), Line(3)}));
    auto run = Run({3, 12, 7, 8});
    Play(*run, {Choice::Right, Choice::Wrong, Choice::None, Choice::Right});
    // Word 3 was right and goes. Word 12 was wrong, and its two spellings are replaced by one
    // line. Word 7 is new, word 40 was not asked and stays, and word 8 was right and had no line.
    // Unlike the case without a file, the result is not in question order.
    EXPECT_EQ(Read(u"HSK.tst"_s), EncodeLines({Line(7), Line(12), Line(40)}));
}

TEST_F(ChallengeRunTest, AFileThatCannotBeWrittenStopsTheFinishAndKeepsWhatIsOnDisk) {
    const QByteArray oldScores = EncodeLines({u"Older#10#90#2023-01-01@10:00:00"_s});
    const QByteArray oldChallenge = EncodeLines({Line(50)});
    const struct {
        const char* name;
        QString failing;
        QByteArray challengeAfter;
    } cases[] = {
        {"the challenge file", u".tst"_s, oldChallenge},
        {"the score file", u".hst"_s, EncodeLines({Line(10), Line(50)})},
    };
    for (const auto& k : cases) {
        // Both files are set back for each case, since the second case does change the challenge
        // file.
        Write(u"score.hst"_s, oldScores);
        Write(u"HSK.tst"_s, oldChallenge);
        auto run = Run({10}, 5, Vocabulary(100), FailingWriter{k.failing});
        EXPECT_EQ(Play(*run, {Choice::Wrong}), ChallengeRun::TickEvent::Failed) << k.name;
        EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Failed) << k.name;
        EXPECT_TRUE(run->Error().contains(k.failing)) << k.name;
        EXPECT_FALSE(run->TimerOn()) << k.name;
        EXPECT_EQ(Read(u"HSK.tst"_s), k.challengeAfter) << k.name;
        EXPECT_EQ(Read(u"score.hst"_s), oldScores) << k.name;

        // Cancel, changed back, leaves the timer off; confirmed, it closes the window.
        run->BeginCancel();
        // The resume must return to Failed with the timer off; switching it on would tick a run
        // that has already ended.
        run->ResumeAfterCancel();
        EXPECT_FALSE(run->TimerOn()) << k.name;
        run->BeginCancel();
        run->ConfirmCancel();
        EXPECT_EQ(run->CurrentPhase(), ChallengeRun::Phase::Cancelled) << k.name;
    }
}

TEST_F(ChallengeRunTest, AnUnreadableScoreFileIsReportedNotReplaced) {
    // A folder of that name exists but can't be opened as a file, so reading fails on any platform
    // without touching permissions. The run must end as Failed even though the answer was right,
    // and the folder must still be there afterwards.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"score.hst"_s));
    auto run = Run({10});
    EXPECT_EQ(Play(*run, {Choice::Right}), ChallengeRun::TickEvent::Failed);
    EXPECT_TRUE(run->Error().contains(u"score.hst"_s)) << run->Error().toStdString();
    EXPECT_TRUE(QFileInfo(Path(u"score.hst"_s)).isDir());
}

} // namespace
