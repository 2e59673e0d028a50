// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup window's learner pane, offscreen, on the shipped stroke, parts, frequency and
// sentence data: what a lookup of 学习 shows, a part looked up in turn, a sentence spoken, the
// display setting's script, and a rare word.
#include "FindChild.h"
#include "LearnerPane.h"
#include "LookupWindow.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "StrokePanel.h"
#include "ToolsWindowHost.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Sets up a program folder with the learner data and an English interface, but no window yet. The
// window comes with the first LookUp, so a test can still change the host's settings before it
// exists.
class LookupLearnerTest : public ::testing::Test {
protected:
    LookupLearnerTest() {
        for (const char* sub : {"dict/strokes", "dict/frequency", "dict/sentences"}) {
            const QString staged = QStringLiteral(LINGTIDE_STAGE_DIR "/") + QLatin1String(sub);
            // QFile::copy does not create folders, so the target has to be there before the files
            // are copied.
            QDir().mkpath(folder.File(QLatin1String(sub)));
            for (const QString& name : QDir(staged).entryList(QDir::Files))
                QFile::copy(staged + u'/' + name, folder.File(QLatin1String(sub) + u'/' + name));
        }
        speech.VoiceList = {
            {QStringLiteral("zh"), QStringLiteral("Chinese"), QStringLiteral("cmn")}};
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(QStringLiteral("en"));
        context->LangId = QStringLiteral("en");
        host = std::make_unique<RecordingHost>(speech, *context);
    }
    // Types the word and clicks the button as a user would. The tests read the pane right after
    // this returns, without waiting, so they need the lookup to finish within the click. Later
    // calls use the same window, and a LearnerPane reference taken earlier is read again after
    // them.
    LookupWindow& LookUp(const QString& word) {
        if (!window) {
            window = std::make_unique<LookupWindow>(*host, *context, dialogs, nullptr);
            window->show();
        }
        Child<QLineEdit>(window.get(), "WordEdit")->setText(word);
        Child<QPushButton>(window.get(), "LookupBtn")->click();
        return *window;
    }
    // Needs a window, so LookUp has to be called first.
    QString Label(const char* name) const { return Child<QLabel>(window.get(), name)->text(); }

    TestProgramFolder folder;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<RecordingHost> host;
    // Declared last and so destroyed first, while the host, context and dialogs it was given still
    // exist.
    std::unique_ptr<LookupWindow> window;
};

TEST_F(LookupLearnerTest, XuexiShowsStrokesPartsRankAndSentences) {
    LearnerPane& pane = *LookUp(QStringLiteral("学习")).Learner();
    // ASSERT, because the lines below index both panels.
    ASSERT_EQ(pane.Panels().size(), 2);
    EXPECT_EQ(pane.Panels()[0]->Character(), QStringLiteral("学"));
    EXPECT_EQ(pane.Panels()[0]->StrokeCount(), 8);
    EXPECT_EQ(pane.Panels()[1]->StrokeCount(), 3);
    EXPECT_TRUE(pane.Panels()[0]->IsWriting()) << "the strokes are written from the start";
    EXPECT_EQ(Label("StrokesLabel"), QStringLiteral("学: 8 strokes"));
    const QString parts = Label("PartsLabel");
    // Each part must be a link whose target is the character itself, since that target is what
    // linkActivated hands on to be looked up further down.
    for (const char16_t* part : {u"⺍", u"冖", u"子"})
        EXPECT_TRUE(parts.contains(QStringLiteral("href=\"%1\"").arg(QString::fromUtf16(part))))
            << parts.toStdString();
    EXPECT_TRUE(parts.contains(QStringLiteral("A building")));
    // The label names a band and the exact rank: 583 falls within the first 1,000, whereas 1,103
    // in the test of 银行 gives the 2,000 band.
    EXPECT_EQ(Label("RankLabel"), QStringLiteral("Among the 1,000 most common words (rank 583)"));

    ASSERT_FALSE(pane.Sentences().isEmpty());
    EXPECT_LE(pane.Sentences().size(), 5);
    const QList<QLabel*> texts = window->findChildren<QLabel*>(QStringLiteral("SentenceText"));
    // The loop pairs labels and sentences by index, so their numbers must agree first.
    ASSERT_EQ(texts.size(), pane.Sentences().size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i]->text().contains(QStringLiteral("学习")));
        // The label's text is HTML, so the English is compared in its escaped form; a plain
        // comparison would fail on a sentence with a quote or an ampersand.
        EXPECT_TRUE(texts[i]->text().contains(pane.Sentences()[i].English.toHtmlEscaped()));
        EXPECT_TRUE(texts[i]->toolTip().startsWith(QStringLiteral("CC-BY 2.0 (France)")));
    }

    // A sentence is spoken through the bar's voice, which keeps the play stopped meanwhile.
    window->findChildren<QToolButton*>(QStringLiteral("SentenceSpeakBtn")).first()->click();
    ASSERT_FALSE(speech.Spoken.isEmpty());
    EXPECT_EQ(speech.Spoken.last(), pane.Sentences().first().Simplified);
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("Pause")});

    // A part, chosen, is looked up in turn.
    emit Child<QLabel>(window.get(), "PartsLabel")->linkActivated(QStringLiteral("子"));
    EXPECT_EQ(Child<QLineEdit>(window.get(), "WordEdit")->text(), QStringLiteral("子"));
    // The pane now shows the part alone, so the two panels of 学习 have been replaced and not added
    // to.
    EXPECT_EQ(pane.Panels().size(), 1);
    EXPECT_EQ(pane.Panels()[0]->StrokeCount(), 3);
}

// With the pinyin voice a sentence goes to it as the bar reads text: the dictionary's numbered
// pinyin of its words, no characters.
TEST(LookupLearnerSpeech, ASentenceReachesThePinyinVoiceAsNumberedPinyin) {
    // Built without the fixture, which offers an ordinary Chinese voice. Here the only voice is
    // one that reads pinyin, and it is in the list before the host is made.
    TestProgramFolder folder;
    RecordingSpeech speech;
    speech.VoiceList = {{QStringLiteral("sit/cmn-Latn-pinyin"),
                         QStringLiteral("Chinese (Mandarin, latin as Pinyin)"),
                         QStringLiteral("cmn-latn-pinyin")}};
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    context.OpenLanguageFile(QStringLiteral("en"));
    RecordingHost host(speech, context);
    // Gives the voice its way from characters to pinyin through the host's store. The lambda
    // refers to the host, so it must not be called after the host is gone.
    host.voice->SetPinyinSource([&host](const QString& t) { return host.store.PinyinOf(t); });
    ScriptedDialogs dialogs;
    LookupWindow window(host, context, dialogs, nullptr);
    window.show();
    // Emits the pane's signal directly, so no lookup and none of the staged sentence data is
    // needed.
    emit window.Learner()->SpeakSentence(QStringLiteral("我在学习。"));
    ASSERT_FALSE(speech.Spoken.isEmpty());
    EXPECT_TRUE(speech.Spoken.last().contains(QStringLiteral("xue2 xi2")))
        << speech.Spoken.last().toStdString();
    EXPECT_FALSE(speech.Spoken.last().contains(QStringLiteral("学")));
}

TEST_F(LookupLearnerTest, SentencesFollowTheDisplaySettingAndRareWordsSaySo) {
    // Set before the first LookUp, so the window is created with traditional display already on.
    // The word is still typed in simplified characters, and the sentences must show it as 銀行.
    host->traditional = true;
    LearnerPane& pane = *LookUp(QStringLiteral("银行")).Learner();
    ASSERT_FALSE(pane.Sentences().isEmpty());
    const QList<QLabel*> texts = window->findChildren<QLabel*>(QStringLiteral("SentenceText"));
    for (QLabel* t : texts)
        EXPECT_TRUE(t->text().contains(QStringLiteral("銀行"))) << t->text().toStdString();
    EXPECT_EQ(Label("RankLabel"), QStringLiteral("Among the 2,000 most common words (rank 1,103)"));

    LookUp(QStringLiteral("饕餮"));
    EXPECT_EQ(Label("RankLabel"),
              QStringLiteral("A rare word: not among the 50,000 most common words"));
    EXPECT_TRUE(pane.Sentences().isEmpty());
    // With no sentences a label takes their place, so the pane does not simply stay blank.
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("NoSentencesLabel")));
    // A character the stroke data lacks says so.
    LookUp(QStringLiteral("𠀀"));
    // 𠀀 takes two UTF-16 units, yet it must give one panel: the word is split by characters, not
    // by units. The panel is there even though it has no strokes to show.
    ASSERT_EQ(pane.Panels().size(), 1);
    EXPECT_FALSE(pane.Panels()[0]->HasStrokes());
    EXPECT_EQ(Label("StrokesLabel"), QStringLiteral("No stroke order is known for 𠀀."));
}

} // namespace
