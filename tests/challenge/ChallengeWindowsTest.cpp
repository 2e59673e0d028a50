// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the challenge windows' wiring with a recording stand-in for the bar.
#include "BarHosts.h"
#include "ChallengeFixture.h"
#include "ChallengeSetupWindow.h"
#include "FindChild.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "QuizWindow.h"
#include "ScoreHistoryWindow.h"
#include "ScriptedDialogs.h"
#include "Skins.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The five answers of the challenge window, in order.
QList<QRadioButton*> Answers(const QuizWindow* test) {
    QList<QRadioButton*> answers;
    // Index 0 of the result is "answer1", which matches the button index that the run's
    // IsRightAnswer() takes. The temporary Latin-1 bytes live until the end of the whole
    // expression, so the pointer stays valid during the lookup.
    for (int i = 1; i <= 5; ++i)
        answers.append(
            Child<QRadioButton>(test, QStringLiteral("answer%1").arg(i).toLatin1().constData()));
    return answers;
}

// Plays the host of the challenge windows: it counts suspend and restore calls and keeps the names
// loaded and the answers reported. There is no voice, and pausing or resuming play does nothing.
// The windows hold on to this object, so it must outlive them.
class FakeBar : public ChallengeHost {
public:
    Voice* SharedVoice() override { return nullptr; }
    void PausePlay() override {}
    void ResumePlay() override {}
    void SuspendBar() override { ++suspended; }
    void RestoreBar() override { ++restored; }
    QString VocabularyInPlay() const override { return dbName; }
    QStringList VocabularyNames() const override { return names; }
    QString ChallengeDataFolder() const override { return folder; }
    LoadResult LoadChallengeWords(const QString& name, QStringList& words, QStringList& pinyins,
                                  QStringList& explanations) override {
        // The lists belong to the caller and may still hold an earlier vocabulary, so they are
        // emptied before being filled.
        words.clear();
        pinyins.clear();
        explanations.clear();
        loaded << name;
        // The default challenge asks 10 words: "Big" with 12 is enough for it, and any other name
        // gets 3, which is too few.
        const int count = name == QStringLiteral("Big") ? 12 : 3;
        for (int i = 0; i < count; ++i) {
            words.append(QStringLiteral("w%1").arg(i));
            pinyins.append(QStringLiteral("p%1").arg(i));
            explanations.append(QStringLiteral("e%1").arg(i));
        }
        // A default-made result, which the set-up accepts as a successful load.
        return {};
    }
    void ChallengeAnswered(const QString& vocabulary, const QString& word, bool right) override {
        answered << vocabulary + u' ' + word +
                        (right ? QStringLiteral(" right") : QStringLiteral(" wrong"));
    }

    QStringList answered;
    QStringList loaded; // the names LoadChallengeWords was given
    // "Big" is second in the names, so finding it preselected can't be mistaken for a box that
    // merely shows its first entry.
    QString dbName = QStringLiteral("Big");
    QStringList names{QStringLiteral("Small"), QStringLiteral("Big")};
    QString folder;
    int suspended = 0;
    int restored = 0;
};

// Builds a program folder with a small language file and a data folder, so that the real windows
// can be run against the recording bar and the scripted dialogs. The windows' slots are called
// directly instead of waiting for timers or clicks. The member order matters: context is
// constructed from folder's path, so folder has to be declared before it.
class ChallengeWindows : public ::testing::Test {
protected:
    ChallengeWindows() : context(folder.Path()) {
        // The file must be written before it is opened below. Its texts are the ones the tests
        // expect, for example "Score: %s" becomes "Score: 50".
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Challenge]\r\nSetWin=Word Challenge\r\nMsg01=Too small\r\n"
                     "TestWin=Test - \r\nMsg11=Score: %s\r\nMsg12=Stop?\r\nMsg21=Erase?\r\n"
                     "NoScores=No scores yet\r\n[Common]\r\nInformation=Information\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        QDir().mkpath(folder.Path() + QStringLiteral("data"));
        // The slash at the end is needed, because Read() and the tests append the file name
        // directly.
        bar.folder = folder.Path() + QStringLiteral("data/");
    }

    QByteArray Read(const QString& name) const {
        QFile file(bar.folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Apply on the vocabulary Big with the defaults (10 questions, 5 seconds).
    QuizWindow* StartChallenge(ChallengeSetupWindow& setup) {
        setup.show();
        setup.ApplyClick();
        // Null when the set-up refused the vocabulary, so the callers check the result before
        // using it.
        QuizWindow* test = setup.Test();
        if (test)
            test->StartClick();
        return test;
    }

    // Cancel answered OK: the challenge window closes before its set-up goes.
    void EndChallenge(QuizWindow* test) {
        // The answer has to be queued before the click, since the click asks its question at once
        // and an empty queue counts as Cancel.
        dialogs.Answers.enqueue(Dialogs::Answer::Ok);
        test->CancelClick();
        // Closing the window defers its deletion, and without a running event loop nothing carries
        // that out. Sending these events here destroys the quiz while the set-up it came from
        // still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestProgramFolder folder;
    ProgramContext context;
    FakeBar bar;
    ScriptedDialogs dialogs;
    challengetest::FixedClock clock{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
};

TEST_F(ChallengeWindows, SetUpHidesTheBarPreselectsAndResetsItsChoicesAndGivesTheBarBack) {
    // Made with new so that the test can delete it at a chosen moment and compare the restore
    // count before and after.
    auto* setup = new ChallengeSetupWindow(bar, context, dialogs);
    EXPECT_EQ(bar.suspended, 1);
    setup->show();
    EXPECT_EQ(Child<QComboBox>(setup, "cbVocab")->currentText(), QStringLiteral("Big"));
    // Both boxes are moved away from their defaults, so 10 and 5 after the next show prove a reset
    // and not just untouched boxes.
    Child<QComboBox>(setup, "cbWordNum")->setCurrentIndex(3);
    Child<QComboBox>(setup, "cbThinkTime")->setCurrentIndex(2);
    setup->hide();
    setup->show();
    EXPECT_EQ(Child<QComboBox>(setup, "cbWordNum")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(Child<QComboBox>(setup, "cbThinkTime")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Child<QLabel>(setup, "lWordNum")->buddy(), Child<QComboBox>(setup, "cbWordNum"));

    // A vocabulary smaller than the word number: Msg01, and the window stays.
    Child<QComboBox>(setup, "cbVocab")->setCurrentIndex(0);
    setup->ApplyClick();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Too small")});
    EXPECT_EQ(setup->Test(), nullptr);
    EXPECT_TRUE(setup->isVisible());

    // No vocabulary named DbName: none is selected.
    bar.dbName = QStringLiteral("Gone");
    setup->hide();
    setup->show();
    EXPECT_EQ(Child<QComboBox>(setup, "cbVocab")->currentIndex(), -1);

    setup->close();
    EXPECT_EQ(bar.restored, 1);
    delete setup;
    // Closing has already given the bar back; the destructor must not do so again, or the count
    // would be 2 for a single suspend.
    EXPECT_EQ(bar.restored, 1);
}

TEST_F(ChallengeWindows, AChallengeRunsTickByTickScoresAndShowsTheSetUpAgain) {
    ChallengeSetupWindow setup(bar, context, dialogs);
    // Must come before the challenge starts, so that the score record carries this clock's time,
    // 2026-03-04@05:06:07, and not the real one.
    setup.SetClock(clock);
    QuizWindow* test = StartChallenge(setup);
    ASSERT_NE(test, nullptr);
    EXPECT_FALSE(setup.isVisible());
    EXPECT_TRUE(Child<QTimer>(test, "Timer1")->isActive());
    EXPECT_FALSE(Child<QPushButton>(test, "btnStart")->isVisibleTo(test));
    // The plain pointer dangles once the window is deleted. QPointer turns null at that moment,
    // which makes the closing testable.
    QPointer<QuizWindow> alive(test);

    QStringList expectedAnswers;
    for (int question = 0; question < 10; ++question) {
        // The words are drawn at random, so the expected text is taken from the run's own lists.
        // Even questions get the right answer and odd ones none: 5 of 10 right, hence the score 50
        // and five lines in Big.tst.
        expectedAnswers << u"Big "_s + test->Run().Lists().Words[question] +
                               (question % 2 == 0 ? u" right"_s : u" wrong"_s);
        // The right answer, found among the five buttons, for the even questions.
        if (question % 2 == 0) {
            const QString right = test->Run().Lists().Explanations[question];
            for (QRadioButton* button : Answers(test))
                if (button->text() == right) {
                    // setChecked() emits toggled but not clicked, so the quiz has to notice the
                    // choice by the button's state.
                    button->setChecked(true);
                    break;
                }
        }
        for (int second = 0; second < 5; ++second)
            test->Timer1Timer();
        // The tenth question ends the challenge without a pause, so there is nothing to check or
        // resume after it.
        if (question < 9) {
            EXPECT_FALSE(Child<QTimer>(test, "Timer1")->isActive())
                << "the pause stops the countdown";
            EXPECT_TRUE(Child<QTimer>(test, "PauseTimer")->isActive());
            EXPECT_EQ(Child<QLabel>(test, "imgRight")->isVisibleTo(test), question % 2 == 0);
            EXPECT_EQ(Child<QLabel>(test, "imgWrong")->isVisibleTo(test), question % 2 != 0);
            test->EndPause();
            EXPECT_TRUE(Child<QTimer>(test, "Timer1")->isActive());
            EXPECT_EQ(Answers(test)[0]->isChecked() || Answers(test)[1]->isChecked() ||
                          Answers(test)[2]->isChecked(),
                      false)
                << "each question starts with no answer chosen";
        }
    }
    ASSERT_FALSE(dialogs.Messages.isEmpty());
    EXPECT_EQ(dialogs.Messages.last().Text, QStringLiteral("Score: 50"));
    EXPECT_EQ(bar.answered, expectedAnswers) << "every question is an answer to the progress";
    // Carries out the deferred deletion of the quiz; until then the pointer above would still be
    // set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the challenge window closes";
    EXPECT_TRUE(setup.isVisible()) << "and the set-up comes back";
    EXPECT_TRUE(Read(QStringLiteral("score.hst")).contains("Big#10#50#2026-03-04@05:06:07\r\n"));
    EXPECT_EQ(Read(QStringLiteral("Big.tst")).count("\r\n"), 5);
}

// The pause after a wrong answer teaches: the right option marked with the word's pinyin, the
// wrong choice marked beside it; the next question shows plain answers again.
TEST_F(ChallengeWindows, AfterAWrongAnswerTheRightOptionIsMarkedWithItsPinyin) {
    ChallengeSetupWindow setup(bar, context, dialogs);
    setup.SetClock(clock);
    QuizWindow* test = StartChallenge(setup);
    ASSERT_NE(test, nullptr);
    const QString right = test->Run().Lists().Explanations[0];
    const QString pinyin = test->Run().Lists().Pinyins[0];
    const QList<QRadioButton*> answers = Answers(test);
    // Searched by text and not by position: the right word may also be among the drawn candidates,
    // and then two buttons carry the right explanation.
    const auto wrong = std::find_if(answers.begin(), answers.end(),
                                    [&](QRadioButton* b) { return b->text() != right; });
    ASSERT_NE(wrong, answers.end());
    // Kept now, because judging puts a mark in front of the button's text.
    const QString wrongText = (*wrong)->text();
    (*wrong)->setChecked(true);
    for (int second = 0; second < 5; ++second)
        test->Timer1Timer();
    ASSERT_TRUE(Child<QTimer>(test, "PauseTimer")->isActive());
    int marked = 0;
    for (QRadioButton* button : answers) {
        // Asks the run about each button, so a second button with the right explanation must be
        // marked too. For word w4 the text would be "✓ e4  [p4]".
        if (test->Run().IsRightAnswer(static_cast<int>(answers.indexOf(button)))) {
            ++marked;
            EXPECT_EQ(button->text(), u"\u2713 "_s + right + u"  ["_s + pinyin + u']');
            EXPECT_TRUE(button->font().bold());
        }
    }
    EXPECT_GE(marked, 1) << "the right option is among the five";
    EXPECT_EQ((*wrong)->text(), u"\u2717 "_s + wrongText);
    EXPECT_TRUE((*wrong)->isChecked()) << "the wrong choice stays chosen";
    // Looks for an unmarked button to compare with. At most two of the five are right and one is
    // the wrong choice, so at least two are left.
    const auto plain = std::find_if(answers.begin(), answers.end(), [&](QRadioButton* b) {
        return b != *wrong && !b->text().startsWith(u'\u2713');
    });
    ASSERT_NE(plain, answers.end());
    // The answers are disabled during the pause, so the Disabled colours are the ones drawn; a
    // mark set in the Active group alone would not be seen.
    EXPECT_NE((*wrong)->palette().color(QPalette::Disabled, QPalette::WindowText),
              (*plain)->palette().color(QPalette::Disabled, QPalette::WindowText))
        << "the marks have a colour of their own";
    test->EndPause();
    for (QRadioButton* button : Answers(test)) {
        EXPECT_FALSE(button->text().startsWith(u'\u2713')) << button->text().toStdString();
        EXPECT_FALSE(button->text().startsWith(u'\u2717')) << button->text().toStdString();
    }
    EndChallenge(test);
}

// The WCAG contrast of two colours, 1 ... 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Turns an sRGB channel from 0 to 1 into linear light: 0.5 becomes about 0.21. Averaging
        // the raw values instead would make dark colours look brighter than they are.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return la > lb ? la / lb : lb / la;
}

// The question number and the countdown, as drawn on each skin: their segments stand out from
// the window by at least 4.5 : 1, and they are tall enough to read.
TEST_F(ChallengeWindows, TheDigitsAreReadableOnEverySkin) {
    for (int skin = 0; skin < SkinCount; ++skin) {
        // The skin is applied before the windows are made, so that they are built and drawn with
        // it.
        ApplySkin(skin);
        ChallengeSetupWindow setup(bar, context, dialogs);
        QuizWindow* test = StartChallenge(setup);
        ASSERT_NE(test, nullptr);
        const QColor window = test->palette().color(QPalette::Window);
        for (const char* name : {"lcdNo", "lcdSec"}) {
            auto* digits = Child<QWidget>(test, name);
            EXPECT_GE(digits->height(), 24) << name << " on skin " << skin;
            // Compares real pixels, because the colour of the segments can't be told from the
            // palette alone. The image may have more pixels than the widget has units on a scaled
            // screen, so the limit below is taken from the image's height.
            const QImage image = digits->grab().toImage();
            int strong = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    strong += Contrast(image.pixelColor(x, y), window) >= 4.5 ? 1 : 0;
            // At least one lit segment, half the display high (the faint outlines had none).
            EXPECT_GE(strong, image.height() / 2) << name << " on skin " << skin;
        }
        EndChallenge(test);
    }
    // The skin holds for the whole application, so the first one is put back for the tests that
    // follow.
    ApplySkin(0);
}

TEST_F(ChallengeWindows, CancelAnsweredCancelGoesOnAndOkEndsWithoutScoring) {
    ChallengeSetupWindow setup(bar, context, dialogs);
    QuizWindow* test = StartChallenge(setup);
    ASSERT_NE(test, nullptr);
    QPointer<QuizWindow> alive(test);
    test->Timer1Timer();
    test->Timer1Timer();
    test->CancelClick(); // nothing queued: Cancel
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Stop?"));
    EXPECT_TRUE(Child<QTimer>(test, "Timer1")->isActive());
    // Two ticks took 5 down to 3, and asking the question cost no further second.
    EXPECT_EQ(test->Run().SecondsLeft(), 3);

    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    test->CancelClick();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(setup.isVisible());
    EXPECT_FALSE(QFile::exists(bar.folder + QStringLiteral("score.hst")));
    EXPECT_FALSE(QFile::exists(bar.folder + QStringLiteral("Big.tst")));
}

TEST_F(ChallengeWindows, HistoryListsByScoreDrawsAndResets) {
    {
        // The window gets a block of its own so that it is gone before the score file is replaced
        // below. Opening it without a score file creates one that holds just the byte order mark.
        ScoreHistoryWindow empty(ChallengeFolder(bar.folder), context, dialogs);
        empty.show();
        EXPECT_EQ(Read(QStringLiteral("score.hst")), QByteArray("\xEF\xBB\xBF"));
        auto* noScores = Child<QLabel>(&empty, "lNoScores");
        EXPECT_EQ(Child<QTreeWidget>(&empty, "ListView1")->topLevelItemCount(), 0);
        EXPECT_EQ(Child<QStackedWidget>(&empty, "ChartArea")->currentWidget(), noScores);
        EXPECT_EQ(noScores->text(), QStringLiteral("No scores yet"));
    }
    folder.Write(QStringLiteral("data/score.hst"),
                 "\xEF\xBB\xBF"
                 "A#10#8#2026-01-01@10:00:00\r\nA#10#100#2026-01-02@10:00:00\r\n"
                 "B b#25#90#2026-01-03@10:00:00\r\n");
    ScoreHistoryWindow history(ChallengeFolder(bar.folder), context, dialogs);
    history.show();
    auto* list = Child<QTreeWidget>(&history, "ListView1");
    auto* chartArea = Child<QStackedWidget>(&history, "ChartArea");
    auto* chartView = Child<QChartView>(&history, "ChartView");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList scores;
    for (int i = 0; i < 3; ++i)
        scores.append(list->topLevelItem(i)->text(2));
    // The scores are sorted as numbers, highest first. Sorted as text, "100" would come last,
    // after "90" and "8".
    EXPECT_EQ(scores,
              (QStringList{QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("8")}));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("B b"));
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("2026-01-03 10:00:00"));
    EXPECT_EQ(chartArea->currentWidget(), chartView);
    // The three records make two lines in the chart, since the two of A with 10 words share one. A
    // line stands for a vocabulary together with its word number.
    EXPECT_EQ(chartView->chart()->series().size(), 2) << "A at 10 and B b at 25";

    // With nothing queued the question counts as answered with Cancel, and the list must stay as
    // it is.
    history.ResetClick(); // Cancel
    EXPECT_EQ(list->topLevelItemCount(), 3);
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    history.ResetClick();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(chartArea->currentWidget(), Child<QLabel>(&history, "lNoScores"));
    // A reset empties the file down to its byte order mark instead of deleting it, the same state
    // as after the first opening.
    EXPECT_EQ(Read(QStringLiteral("score.hst")), QByteArray("\xEF\xBB\xBF"));
}

// The date axis never shows the same label twice, whether the scores lie within hours, days or
// years, and its labels stay short.
TEST_F(ChallengeWindows, TheScoreChartsTimeLabelsDiffer) {
    // The spans are two and a half hours, two days and a bit, and nearly two years. One fixed
    // format can't serve all: days alone would repeat within the first, and hours alone would say
    // nothing over the last.
    const struct {
        const char* name;
        QByteArray lines;
    } cases[] = {
        {"one day", "A#10#8#2026-12-01@10:00:00\r\nA#10#90#2026-12-01@12:30:00\r\n"},
        {"three days", "A#10#8#2026-12-01@10:00:00\r\nA#10#90#2026-12-03@12:30:00\r\n"},
        {"two years", "A#10#8#2025-01-01@10:00:00\r\nA#10#90#2026-12-03@12:30:00\r\n"},
    };
    for (const auto& c : cases) {
        folder.Write(QStringLiteral("data/score.hst"), "\xEF\xBB\xBF" + c.lines);
        ScoreHistoryWindow history(ChallengeFolder(bar.folder), context, dialogs);
        history.show();
        const QList<QAbstractAxis*> axes =
            Child<QChartView>(&history, "ChartView")->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1) << c.name;
        const auto* time = qobject_cast<const QDateTimeAxis*>(axes[0]);
        ASSERT_NE(time, nullptr) << c.name;
        QStringList labels;
        const qint64 from = time->min().toMSecsSinceEpoch(), to = time->max().toMSecsSinceEpoch();
        for (int i = 0; i < time->tickCount(); ++i) {
            // Works out the moments of evenly spaced ticks, as the axis draws them. Over two hours
            // with 5 ticks they lie 30 minutes apart. Multiplying before dividing puts the last
            // one exactly on the axis's maximum.
            labels.append(
                QDateTime::fromMSecsSinceEpoch(from + (to - from) * i / (time->tickCount() - 1))
                    .toString(time->format()));
        }
        // A set drops duplicates, so equal sizes mean that no label occurs twice.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << c.name << ": " << labels.join(u' ').toStdString();
        for (const QString& label : labels)
            EXPECT_LE(label.size(), 7) << c.name;
    }
}

} // namespace

// The set-up and the history name a shipped list as the chooser does; what is loaded and kept
// in the score file is the file name.
TEST_F(ChallengeWindows, SetUpAndHistoryShowTheDisplayName) {
    // Replaces the fixture's language file, so it has to be opened again to take effect. The two
    // %s are filled with the edition and the level, giving "HSK 2.0, level 1".
    folder.Write(QStringLiteral("lang/English.lng"),
                 "[Vocabulary]\r\nHskLevel=HSK %s, level %s\r\n[Challenge]\r\nMsg01=Too small\r\n");
    context.OpenLanguageFile(QStringLiteral("en"));
    // The windows must translate the first name for display and leave "Big", which has no display
    // name of its own, unchanged.
    bar.names = {QStringLiteral("LingtideLevel1"), QStringLiteral("Big")};
    bar.dbName = QStringLiteral("LingtideLevel1");
    ChallengeSetupWindow setup(bar, context, dialogs);
    setup.show();
    auto* vocabulary = Child<QComboBox>(&setup, "cbVocab");
    EXPECT_EQ(vocabulary->currentText(), QStringLiteral("HSK 2.0, level 1"));
    EXPECT_EQ(vocabulary->itemText(1), QStringLiteral("Big"));
    setup.ApplyClick(); // three words: too small, but loaded by its file name
    // Were the displayed text passed on instead, the host would be asked for a vocabulary that it
    // doesn't know by that name.
    EXPECT_EQ(bar.loaded, QStringList{QStringLiteral("LingtideLevel1")});

    // The record holds the file name, so scores still find their vocabulary when the language of
    // the display name changes; the history translates it while listing.
    folder.Write(QStringLiteral("data/score.hst"),
                 "\xEF\xBB\xBFLingtideLevel1#10#80#2026-01-01@10:00:00\r\n");
    ScoreHistoryWindow history(ChallengeFolder(bar.folder), context, dialogs);
    history.show();
    auto* list = Child<QTreeWidget>(&history, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("HSK 2.0, level 1"));
    const QChart* chart = Child<QChartView>(&history, "ChartView")->chart();
    ASSERT_EQ(chart->series().size(), 1);
    // The chart's line adds the word number in brackets to the display name, which tells apart
    // lines of the same vocabulary with different word numbers.
    EXPECT_EQ(chart->series()[0]->name(), QStringLiteral("HSK 2.0, level 1 (10)"));
}
