// Tests of the word bar's wiring: creation, steps, layout, menu commands, display modes and Exit.
#include "UnitMain.h"

#include "ActiveWindow.h"
#include "BarMenu.h"
#include "DesktopDrawing.h"
#include "DesktopShell.h"
#include "DictDB.h"
#include "FindChild.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "QvlFunc.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "ScriptedTitles.h"
#include "Skins.h"
#include "TestHttpServer.h"
#include "ToolWindows.h"
#include "UnitPosSet.h"
#include "UpdateCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A Chinese voice that does not count as a pinyin voice: where it is the only one on offer, the
// tests expect the NoPinyinVoice warning.
VoiceInfo CharacterVoice() {
    return {QStringLiteral("sit/cmn"), QStringLiteral("Chinese (Mandarin, latin as English)"),
            QStringLiteral("cmn")};
}

// The voice the bar is expected to choose when both are on offer, although it comes second in the
// list. What it is given to speak is pinyin with tone digits, such as "ni3 hao3".
VoiceInfo PinyinVoice() {
    return {QStringLiteral("sit/cmn-Latn-pinyin"),
            QStringLiteral("Chinese (Mandarin, latin as Pinyin)"),
            QStringLiteral("cmn-latn-pinyin")};
}

// Notes what the bar wants opened or started and gives the answer the test has set, so no browser
// or updater really runs.
class RecordingShell : public DesktopShell {
public:
    QStringList Opened;
    QStringList Started; // program, then its arguments joined by spaces
    bool CanStart = true;
    bool Opens = true; // false: no browser or desktop handler
    // The request is noted even when the answer is false, so a test can check both what was tried
    // and how the bar reports the failure.
    bool Open(const QString& urlOrPath) override {
        Opened << urlOrPath;
        return Opens;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        Started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return CanStart;
    }
};

// What the bar asked of its screen canvas; outlives the canvas, which the bar owns.
struct CanvasLog {
    // One entry for each call, in order. A word reads "Word:lead|pinyin|follow|lead is
    // Chinese|follow now", with the last two as 1 or 0; the others are "Explanation" and
    // "Refresh".
    QStringList Calls;
    // Set when a canvas is constructed and cleared when it is destroyed, so false after Exit means
    // the bar has let its canvas go.
    bool Alive = false;
};

// Writes drawing calls to a log instead of painting. It holds the log by reference, so the log has
// to outlive the canvas.
class FakeCanvas : public DesktopDrawing {
public:
    explicit FakeCanvas(CanvasLog& log) : log_(log) { log_.Alive = true; }
    ~FakeCanvas() override { log_.Alive = false; }
    void DrawDesktopWord(const DesktopText& text) override {
        log_.Calls << QStringLiteral("Word:%1|%2|%3|%4|%5")
                          .arg(text.Lead, text.Pinyin, text.Follow)
                          .arg(text.LeadIsChinese)
                          .arg(text.FollowNow);
    }
    void DrawDesktopExplanation() override { log_.Calls << QStringLiteral("Explanation"); }
    void RefreshDesktop() override { log_.Calls << QStringLiteral("Refresh"); }

private:
    CanvasLog& log_;
};

const QString Main = QStringLiteral("Main");

// Builds a whole bar on real settings, language and vocabulary files, with recorded or scripted
// speech, window titles, dialogs, shell and canvas. SetUp only prepares these; the bar itself is
// created by the first call to Bar(), so a test can still change settings, voices or titles before
// that. Tests mostly step the play by calling Timer1Timer and Timer2Timer themselves instead of
// waiting for the timers.
class MainBar : public ::testing::Test {
protected:
    void SetUp() override {
        // DBIndex counts from 0, so play starts at the second word. Switches are 0 when off, and
        // PlayMode 0 is the Bar display.
        folder_.Write(QStringLiteral("data/config.ini"),
                      "[App]\r\nLangId=en\r\nVersion=1.1.01\r\n"
                      "[Opt]\r\nSkinIndex=1\r\nPlaySpeed=2000\r\nReplayCount=7\r\n"
                      "PlaySpeakSpeed=3\r\nTransparent=200\r\n"
                      "[Init]\r\nDbName=Small\r\nDBIndex=1\r\nPlayMode=0\r\nDelayShow=0\r\n"
                      "Exchange=0\r\nBig5Show=0\r\n"
                      "[Vocab]\r\nCipherKey=mibako19970425\r\n");
        // The vocabulary is saved under the name that DbName gives, before any bar exists to load
        // it.
        TDictDB store(folder_.DataFolder(), TestProgramFolder::Key());
        // Each row holds number, word, pinyin and explanation. The second has a syllable without a
        // tone mark, spoken as "fa5"; the third has brackets, a slash and a final r, which have to
        // come out as "yi1 dian3r".
        const EntryTable rows = {
            {QStringLiteral("1"),
             QStringLiteral("你好"),
             QStringLiteral("nǐ hǎo"),
             QStringLiteral("hello"),
             {}},
            {QStringLiteral("2"),
             QStringLiteral("头发"),
             QStringLiteral("tóu fa"),
             QStringLiteral("hair"),
             {}},
            {QStringLiteral("3"),
             QStringLiteral("(一)点儿/一些"),
             QStringLiteral("yīdiǎnr"),
             QStringLiteral("a bit"),
             {}},
        };
        // A fatal failure in SetUp makes gtest skip the test body, so a table that was not saved
        // is reported here and not as a puzzling failure later on.
        ASSERT_TRUE(store.SaveEntryTable(store.PathOf(QStringLiteral("Small")), rows).Ok);

        context_ = std::make_unique<ProgramContext>(folder_.Path());
        context_->OpenConfigFile();
        context_->OpenLanguageFile(QStringLiteral("en"));
        context_->SkinIndex = 1;
        // Fixed here so that the start position can be worked out without regard to the real
        // screen.
        context_->ScreenWidth = 1024;
        context_->ScreenHeight = 768;
        context_->AppName = QStringLiteral("Lingtide");
        context_->AppVersion = QStringLiteral("1.1.01");
        context_->InfoCaption = QStringLiteral("Information");
        context_->WarnCaption = QStringLiteral("Warning");
        speech_.VoiceList = {CharacterVoice(), PinyinVoice()};
        // Secret display writes into the title of the active window, here window 1. A test changes
        // Active to imitate a switch to another window.
        titles_.Windows = {{1, QStringLiteral("Editor")}, {2, QStringLiteral("Terminal")}};
        titles_.Active = 1;
    }

    // Creates the bar on the first call and returns the same one afterwards; after bar_.reset()
    // the next call builds a new one. The services hold plain pointers to members of this fixture,
    // so the bar must not outlive them.
    TFrmMain& Bar() {
        if (!bar_) {
            BarServices services;
            services.Speech = &speech_;
            services.Titles = &titles_;
            services.Dialog = &dialogs_;
            services.Shell = &shell_;
            // The placement is ignored, and each canvas writes to the one log of the fixture.
            services.CreateScreenCanvas = [this](const DesktopPlacement&) {
                return std::make_unique<FakeCanvas>(canvas_);
            };
            bar_ = std::make_unique<TFrmMain>(*context_, services);
        }
        return *bar_;
    }
    // Looks the menu up by its object name. As it goes through Bar(), asking for a menu item also
    // creates the bar if there is none yet, so settings have to be changed before that.
    BarMenu& Menu() { return *Bar().findChild<BarMenu*>(QStringLiteral("PopupMenu1")); }
    QAction* Item(const char* key) { return Menu().Item(key); }
    // Looks for a label unless told otherwise and gives null when no child has both that name and
    // that type. Panel1 is therefore asked for as a QFrame.
    template <class Widget = QLabel> Widget* Find(const char* name) {
        return Bar().findChild<Widget*>(QLatin1String(name));
    }

    // Expected texts are taken from the language file, so a changed wording does not break the
    // tests.
    QString Lang(const QString& section, const char* key) const {
        return context_->LangText(section, QLatin1String(key));
    }
    // Opens the file anew for each call, so the answer is what is stored on disk and not what the
    // context may still hold.
    QString Config(const char* section, const char* key) const {
        return IniFile(folder_.File(QStringLiteral("data/config.ini")))
            .ReadString(QLatin1String(section), QLatin1String(key));
    }

    // The order of these members matters: they are destroyed from last to first, so the bar goes
    // while the context, the speech, the canvas log and the program folder it works with still
    // exist.
    TestProgramFolder folder_;
    std::unique_ptr<ProgramContext> context_;
    RecordingSpeech speech_;
    ScriptedTitles titles_;
    ScriptedDialogs dialogs_;
    RecordingShell shell_;
    CanvasLog canvas_;
    std::unique_ptr<TFrmMain> bar_;
};

TEST_F(MainBar, CreationReadsTheSettingsAndShowsThePlaceholders) {
    // Both spellings of "on" are tried, -1 and True. They are written before Bar(), because the
    // bar reads them while it is created.
    context_->ConfigWriteString(QStringLiteral("Init"), QStringLiteral("DelayShow"),
                                QStringLiteral("-1"));
    context_->ConfigWriteString(QStringLiteral("Init"), QStringLiteral("Big5Show"),
                                QStringLiteral("True"));
    TFrmMain& bar = Bar();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Texts().join(u'\n').toStdString();
    EXPECT_EQ(bar.Core().Play().Words().size(), 3);
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 1);
    EXPECT_EQ(bar.Core().Play().DbName(), QStringLiteral("Small"));
    EXPECT_EQ(bar.Core().Play().StartMode(), DisplayMode::Bar);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_EQ(bar.Core().Play().PlayTimer().interval(), 2000);
    // Delay is switched on, but no word has been shown yet, so there is no explanation to wait
    // for.
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
    EXPECT_EQ(bar.AlphaBlendValue(), 200);
    // The setting runs from 0 to 255 and the window opacity from 0 to 1: 200 / 255 is about 0.784.
    // The tolerance allows for rounding.
    EXPECT_NEAR(bar.windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_EQ(speech_.VoiceId, QStringLiteral("sit/cmn-Latn-pinyin"));
    EXPECT_EQ(speech_.Rate(), 3);
    EXPECT_TRUE(Item("Menu303")->isChecked());
    EXPECT_FALSE(Item("Menu304")->isChecked());
    EXPECT_TRUE(Item("Menu305")->isChecked());
    EXPECT_TRUE(Item("Menu607")->isChecked());
    EXPECT_TRUE(canvas_.Alive);

    // Creation alone makes no step, so the labels still hold their placeholders.
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    EXPECT_EQ(Find("l_Yb")->text(), Lang(Main, "Pinyin"));
    EXPECT_EQ(Find("l_comm")->text(), Lang(Main, "Explanation"));
    // (1024 - 293 - 55) / 2 = 338, at the top edge of the screen.
    EXPECT_EQ(bar.pos(), QPoint((1024 - 293 - 55) / 2, 0));
    EXPECT_EQ(bar.height(), 26);
    const Qt::WindowFlags flags = bar.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Window types share bits, so testFlag(Qt::Tool) would also be true for a splash screen.
    // Masking out the type and comparing it is exact.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(MainBar, UnreadableSettingsStillGiveAPlayingVisibleBar) {
    // Replaces the whole file before the bar is created. A speed that is no number, a transparency
    // of -1 and an unknown mode 7 have to fall back to 3000 ms, 255 (opaque) and the Bar display.
    folder_.Write(QStringLiteral("data/config.ini"), "[Opt]\r\nPlaySpeed=fast\r\nTransparent=-1\r\n"
                                                     "[Init]\r\nDbName=Small\r\nPlayMode=7\r\n"
                                                     "[Vocab]\r\nCipherKey=mibako19970425\r\n");
    TFrmMain& bar = Bar();
    EXPECT_EQ(bar.Core().Play().PlayTimer().interval(), 3000);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_EQ(bar.AlphaBlendValue(), 255);
    EXPECT_EQ(bar.Core().Play().StartMode(), DisplayMode::Bar);
    bar.Core().Play().Timer1Timer(); // DBIndex is missing (-1): the first word
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("你好"));
}

TEST_F(MainBar, EveryMenuItemHasItsCaption) {
    // Menus still to be visited. Submenus are added at the end and the next menu is taken from the
    // front, so nested menus are reached without recursion.
    QList<QMenu*> menus = {&Menu()};
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
            if (action->menu())
                menus << action->menu();
        }
    }
    // One caption is compared with the language file as well, since a wrong text would also pass
    // as not empty.
    EXPECT_EQ(Item("Menu8")->text(), Lang(QStringLiteral("Menu"), "Menu8"));
}

// The Chinese word is set at least as large as the explanation, whichever leads, and both
// labels lie wholly inside the bar.
void ExpectWordLegible(TFrmMain& bar, bool wordLeads) {
    const QLabel* word = Child<QLabel>(&bar, "l_Word");
    const QLabel* comm = Child<QLabel>(&bar, "l_comm");
    // When the explanation leads, the two labels swap their contents: l_Word then holds the
    // explanation and l_comm the Chinese word.
    const QLabel* chinese = wordLeads ? word : comm;
    const QLabel* native = wordLeads ? comm : word;
    // QFontInfo describes the font really in use, which may differ from the one asked for, so the
    // sizes compared are those on the screen.
    EXPECT_GE(QFontInfo(chinese->font()).pixelSize(), QFontInfo(native->font()).pixelSize());
    for (const QLabel* label : {word, comm}) {
        EXPECT_GE(label->y(), 0) << label->objectName().toStdString();
        EXPECT_LE(label->y() + label->height(), bar.height()) << label->objectName().toStdString();
        // A label can lie inside the bar and still cut off its text; it needs at least the height
        // its own size hint asks for.
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
    }
}

TEST_F(MainBar, AStepShowsTheWordAndSpeaksItWithoutMarks) {
    TFrmMain& bar = Bar();
    // The index counts from 0, so 2 is the third word, which the tooltip calls "word 3".
    bar.Core().Play().JumpTo(2);
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("(一)点儿/一些"));
    EXPECT_EQ(Find("l_Yb")->text(), QStringLiteral("yīdiǎnr"));
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("a bit"));
    // Brackets and slashes are not spoken, and the tone marks turn into digits after the syllable,
    // before the final r.
    EXPECT_EQ(speech_.Spoken, QStringList{QStringLiteral("yi1 dian3r")});
    EXPECT_EQ(Find("l_Word")->font().family(), Lang(QStringLiteral("Common"), "ChineseFont"));
    EXPECT_EQ(Find("l_comm")->font().family(), Lang(QStringLiteral("Common"), "NativeFont"));
    ExpectWordLegible(bar, true);
    EXPECT_EQ(Find<QFrame>("Panel1")->toolTip(),
              QStringLiteral("Vocabulary: Small, word 3\n\n(一)点儿/一些 [yīdiǎnr]\na bit"));
    // One past the last of three words. The index may rest there; it goes back to the start in the
    // next step, not in this one.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 3);

    // Past the last word the next step starts again at the first, explanation first now.
    Item("Menu304")->trigger();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("hello"));
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("你好"));
    EXPECT_EQ(Find("l_Word")->font().family(), Lang(QStringLiteral("Common"), "NativeFont"));
    ExpectWordLegible(bar, false);
    // Speech still follows the Chinese word, even though the explanation now leads.
    EXPECT_EQ(speech_.Spoken.last(), QStringLiteral("ni3 hao3"));
}

TEST_F(MainBar, DelayHoldsTheExplanationForHalfAnInterval) {
    TFrmMain& bar = Bar();
    Item("Menu303")->trigger();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发"));
    EXPECT_TRUE(Find("l_comm")->text().isEmpty());
    EXPECT_TRUE(bar.Core().Play().DelayTimer().isActive());
    // Half of the PlaySpeed of 2000 ms.
    EXPECT_EQ(bar.Core().Play().DelayTimer().interval(), 1000);
    // While the explanation is held back the index stays on the word shown. Timer2Timer adds the
    // explanation, stops the delay and only then moves on to 2.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 1);

    bar.Core().Play().Timer2Timer();
    EXPECT_EQ(Find("l_comm")->text(), QStringLiteral("hair"));
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
    EXPECT_TRUE(
        Find<QFrame>("Panel1")->toolTip().startsWith(QStringLiteral("Vocabulary: Small, word 3")));
}

TEST_F(MainBar, AStepCountsTheWordsAfterHandlingPendingEvents) {
    TFrmMain& bar = Bar();
    bar.Core().Play().JumpTo(2);
    // A command queued before the step empties the lists (another window loaded nothing).
    QMetaObject::invokeMethod(
        &bar, [&bar] { bar.Core().Play().SetLists({}); }, Qt::QueuedConnection);
    // The step handles pending events first, so the queued call empties the lists in the middle of
    // it. Words counted before that point would no longer be there to show.
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    // Nothing was shown, so the index has not moved.
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
}

// Texts for the three labels, in UTF-8, and the width to expect. An empty text stands for a part
// the word does not have; name identifies the case in a failure.
struct LayoutCase {
    const char* name;
    const char* word;
    const char* pinyin;
    const char* comm;
    bool wide; // wider than the smallest bar
};

TEST_F(MainBar, LayoutBarPlacesTheLabelsAndKeepsTheMinimumWidth) {
    TFrmMain& bar = Bar();
    const LayoutCase cases[] = {
        {"all three", "你好", "nǐ hǎo", "hello", false},
        {"long explanation", "你好", "nǐ hǎo",
         "a greeting used at any time of the day, to friends and strangers alike", true},
        {"no pinyin", "你好", "", "hello", false},
        {"word only", "好", "", "", false},
    };
    for (const LayoutCase& k : cases) {
        // The texts are set directly, without a step, so only LayoutBar decides where the labels
        // go.
        Find("l_Word")->setText(QString::fromUtf8(k.word));
        Find("l_Yb")->setText(QString::fromUtf8(k.pinyin));
        Find("l_comm")->setText(QString::fromUtf8(k.comm));
        bar.LayoutBar();
        const int wordRight = Find("l_Word")->x() + Find("l_Word")->width();
        const bool pinyin = *k.pinyin != 0;
        // The bar is never shown in this test, so isVisible would be false for each label.
        // isVisibleTo tells whether a label would appear along with the bar.
        EXPECT_EQ(Find("l_Yb")->isVisibleTo(&bar), pinyin) << k.name;
        EXPECT_EQ(Find("l_left")->isVisibleTo(&bar), pinyin) << k.name;
        if (pinyin) {
            // The parts follow one another from the right edge of the word. If that is 60 and the
            // pinyin is 50 wide, l_left stands at 70, the pinyin at 80, l_right at 135 and the
            // explanation at 150.
            EXPECT_EQ(Find("l_left")->x(), wordRight + 10) << k.name;
            EXPECT_EQ(Find("l_Yb")->x(), Find("l_left")->x() + 10) << k.name;
            EXPECT_EQ(Find("l_right")->x(), Find("l_Yb")->x() + Find("l_Yb")->width() + 5)
                << k.name;
            EXPECT_EQ(Find("l_comm")->x(), Find("l_right")->x() + 15) << k.name;
        } else if (*k.comm != 0) {
            // Without pinyin l_left is hidden and takes no room: the explanation starts 10 after
            // the word.
            EXPECT_EQ(Find("l_comm")->x(), wordRight + 10) << k.name;
        } else {
            // An empty explanation takes the place and width of the word, so the width wanted
            // below is then measured from the word itself.
            EXPECT_EQ(Find("l_comm")->x(), Find("l_Word")->x()) << k.name;
            EXPECT_EQ(Find("l_comm")->width(), Find("l_Word")->width()) << k.name;
        }
        const int wanted = Find("l_comm")->x() + Find("l_comm")->width() + 15;
        // The bar ends 15 after the explanation but is never narrower than 261: a wanted width of
        // 180 gives 261, one of 400 gives 400.
        EXPECT_EQ(bar.width(), k.wide ? wanted : 261) << k.name;
        // Checks the case itself: fonts decide the text widths, and a "wide" text that fitted into
        // 261 would no longer test the growing bar.
        EXPECT_EQ(wanted > 261, k.wide) << k.name;
        EXPECT_EQ(Find<QFrame>("Panel1")->width(), bar.width()) << k.name;
        EXPECT_EQ(Find("Image1")->width(), bar.width()) << k.name;
    }
}

TEST_F(MainBar, EmptyVocabularyWarnsOnceAndDoesNotStep) {
    // No vocabulary of this name was saved, so the bar starts with an empty word list.
    context_->ConfigWriteString(QStringLiteral("Init"), QStringLiteral("DbName"),
                                QStringLiteral("Missing"));
    TFrmMain& bar = Bar();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].Text, Lang(Main, "Msg02"));
    EXPECT_EQ(dialogs_.Messages[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Information);
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    // A step made by hand must do nothing either, not just the stopped timer: no word, no speech
    // and no tooltip.
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇"));
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_TRUE(Find<QFrame>("Panel1")->toolTip().isEmpty());
}

TEST_F(MainBar, WithoutAVoiceTheSpeechCommandsExplain) {
    // There is a voice, but not a Chinese one, which for the bar is the same as having none.
    speech_.VoiceList = {{QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("en")}};
    TFrmMain& bar = Bar();
    ASSERT_EQ(dialogs_.Texts(), QStringList{Lang(Main, "Msg01")});
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs_.Messages[0].Caption, QStringLiteral("Warning"));
    EXPECT_FALSE(bar.Core().Play().Voice());

    // Mute, speaking rate and volume each explain themselves with a message of their own. Msg01
    // was already shown at creation, so the list grows to four.
    Item("Menu203")->trigger();
    Item("Menu601")->trigger();
    Item("Menu602")->trigger();
    EXPECT_EQ(dialogs_.Texts(), QStringList({Lang(Main, "Msg01"), Lang(Main, "Msg03"),
                                             Lang(Main, "Msg04"), Lang(Main, "Msg07")}));
    // A menu item that can be checked changes its mark when it is triggered, so the refused
    // command has to take the mark back.
    EXPECT_FALSE(Item("Menu203")->isChecked());
    EXPECT_EQ(bar.Tools().Find<TFrmPosSet>(), nullptr);
    // Words go on without a voice; only the speaking is left out.
    bar.Core().Play().Timer1Timer();
    EXPECT_TRUE(speech_.Spoken.isEmpty());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发"));

    bar.ExitCommand();
    EXPECT_EQ(Config("Opt", "PlaySpeakSpeed"), QStringLiteral("3")); // left as it was
}

TEST_F(MainBar, MuteAndPauseToggle) {
    TFrmMain& bar = Bar();
    // Mute pauses the speech output, while Pause further down stops the play timer. The two do not
    // affect each other.
    Item("Menu203")->trigger();
    EXPECT_TRUE(speech_.Paused);
    EXPECT_TRUE(Item("Menu203")->isChecked());
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(speech_.Spoken.size(), 1); // still handed over while muted
    Item("Menu203")->trigger();
    EXPECT_FALSE(speech_.Paused);

    Item("Menu201")->trigger();
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(Item("Menu201")->isChecked());
    Item("Menu201")->trigger();
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_FALSE(Item("Menu201")->isChecked());
}

TEST_F(MainBar, ExitStoresEverySetting) {
    TFrmMain& bar = Bar();
    bar.Core().Play().Timer1Timer(); // shows word 2, next is index 2
    Item("Menu303")->trigger();
    Item("Menu304")->trigger();
    bar.Core().Play().ApplySliderValue(SliderMode::PlayInterval, 3600);
    bar.Core().Play().ApplySliderValue(SliderMode::Transparency, 153);
    bar.Core().Play().ApplySliderValue(SliderMode::SpeakRate, -4);
    ApplySkin(1); // Exit stores the skin shown, chosen at start or in the skin chooser
    bar.ExitCommand();
    // The skin is set without naming a bar, so it would stay on for later tests. Going back to 0
    // before the file is read also shows that 1 was stored by Exit itself.
    ApplySkin(0);

    // Section and key with the text expected in the file. Switches that are on are stored as -1,
    // DBIndex is the word due next, and ReplayCount comes back as it was read.
    const std::pair<const char*, const char*> expected[] = {
        {"Init/DbName", "Small"},     {"Init/DBIndex", "2"},    {"Init/PlayMode", "0"},
        {"Init/DelayShow", "-1"},     {"Init/Exchange", "-1"},  {"Init/Big5Show", "0"},
        {"Opt/PlaySpeed", "3600"},    {"Opt/ReplayCount", "7"}, {"Opt/Transparent", "153"},
        {"Opt/PlaySpeakSpeed", "-4"}, {"Opt/SkinIndex", "1"},
    };
    for (const auto& [key, value] : expected) {
        const QStringList parts = QString::fromLatin1(key).split(u'/');
        // The byte arrays made by toLatin1 last until the end of the whole expression, so the
        // pointers stay valid during the call to Config.
        EXPECT_EQ(Config(parts[0].toLatin1().constData(), parts[1].toLatin1().constData()),
                  QLatin1String(value))
            << key;
    }
    // After the settings are stored, Exit takes everything down: canvas, voice and timer, with the
    // speech output disconnected exactly once.
    EXPECT_FALSE(canvas_.Alive);
    EXPECT_FALSE(bar.Core().Play().Voice());
    EXPECT_EQ(speech_.Disconnects, 1);
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(MainBar, ExitThatCannotStoreKeepsTheProgramWhole) {
    TFrmMain& bar = Bar();
    // Secret display is on and a title has been changed, so an Exit that gave up halfway would
    // show in the title.
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    const QString written = titles_.Windows[1];
    // Without write permission the settings cannot be stored, and Exit has to fail.
    QFile::setPermissions(folder_.File(QStringLiteral("data/config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup);
    bar.ExitCommand();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs_.Messages[0].Text.contains(QStringLiteral("config.ini")));
    // Storing has to come before any taking down: when it fails, tray icon, canvas, timer and
    // voice must all still be there for the user to go on with.
    EXPECT_TRUE(bar.TrayIconShown());
    EXPECT_TRUE(canvas_.Alive);
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_TRUE(bar.Core().Play().Voice());
    EXPECT_EQ(titles_.Windows[1], written); // Secret display goes on
}

TEST_F(MainBar, TerminationThatCannotStoreStillEndsWithTitlesRestored) {
    TFrmMain& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    QFile::setPermissions(folder_.File(QStringLiteral("data/config.ini")),
                          QFile::ReadOwner | QFile::ReadGroup);
    // Unlike ExitCommand, this must not stop at the failed store: it shows no message, gives the
    // changed title back and takes down the tray icon and the play.
    bar.TerminationRequested();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "nobody is there to answer";
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
}

TEST_F(MainBar, SecretDisplayWritesTitlesAndGivesThemBack) {
    TFrmMain& bar = Bar();
    // Shown first, so that the hiding and the return of the bar can be seen.
    bar.show();
    Item("Menu303")->trigger(); // Delay is clicked off on the way into Secret display
    Item("Menu302")->trigger();
    EXPECT_FALSE(Item("Menu303")->isChecked());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(bar.TrayIconShown());

    bar.Core().Play().Timer1Timer();
    // The title reads word, pinyin in brackets, explanation, five hyphens and then the title the
    // window had before.
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("头发[tóu fa]hair-----Editor"));
    EXPECT_EQ(speech_.Spoken.last(), QStringLiteral("tou2 fa5"));
    // Another window becomes active. The next step has to give the first window its own title back
    // before it writes to the second.
    titles_.Active = 2;
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    EXPECT_EQ(titles_.Windows[2], QStringLiteral("(一)点儿/一些[yīdiǎnr]a bit-----Terminal"));

    // Clicking the mode off restores the title written last and brings the bar back in place of
    // the tray icon.
    Item("Menu302")->trigger();
    EXPECT_EQ(titles_.Windows[2], QStringLiteral("Terminal"));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(MainBar, ExitInSecretDisplayRestoresTheTitleAndStoresMode2) {
    TFrmMain& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    // Makes sure the title really was changed; otherwise the check after Exit would pass without
    // anything having been restored.
    ASSERT_NE(titles_.Windows[1], QStringLiteral("Editor"));
    bar.ExitCommand();
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
    // 2 stands for Secret display. Restoring the title must not turn the stored mode back into the
    // Bar display.
    EXPECT_EQ(Config("Init", "PlayMode"), QStringLiteral("2"));
    EXPECT_FALSE(bar.TrayIconShown());
}

TEST_F(MainBar, SecretDisplayWithDelayStillMovesOn) {
    TFrmMain& bar = Bar();
    Item("Menu302")->trigger();
    Item("Menu303")->trigger(); // switched on again inside Secret display
    // A title carries word and explanation together, so there is nothing to hold back. If the step
    // left the index to Timer2Timer, as in the Bar display, the same word would come twice.
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(speech_.Spoken,
              QStringList({QStringLiteral("tou2 fa5"), QStringLiteral("yi1 dian3r")}));
    EXPECT_FALSE(bar.Core().Play().DelayTimer().isActive());
}

TEST_F(MainBar, SecretDisplayThatCannotWorkSaysSoOnce) {
    // A reason that is not empty means that titles cannot be written here. Two steps follow, but
    // the message must come only once and the titles stay as they are.
    titles_.Reason = QStringLiteral("Window titles cannot be changed on Wayland.");
    TFrmMain& bar = Bar();
    Item("Menu302")->trigger();
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(dialogs_.Texts(), QStringList{titles_.Reason});
    EXPECT_EQ(titles_.Windows[1], QStringLiteral("Editor"));
}

TEST_F(MainBar, DesktopDisplayDrawsAndHandsOverToSecret) {
    TFrmMain& bar = Bar();
    bar.show();
    Item("Menu301")->trigger();
    EXPECT_FALSE(bar.isVisible());
    ASSERT_TRUE(bar.TrayIconShown());
    // The offscreen test platform has no tray host: a handle keeps the program reachable.
    ASSERT_NE(bar.TrayHandle(), nullptr);
    EXPECT_TRUE(bar.TrayHandle()->isVisible());

    Item("Menu303")->trigger();
    bar.Core().Play().Timer1Timer();
    // 1: the leading text is Chinese; 0: the explanation does not come yet, because Delay is on.
    // Timer2Timer then draws the explanation by itself.
    EXPECT_EQ(canvas_.Calls, QStringList{QStringLiteral("Word:头发|tóu fa|hair|1|0")});
    EXPECT_TRUE(bar.Core().Play().DelayTimer().isActive());
    bar.Core().Play().Timer2Timer();
    EXPECT_EQ(canvas_.Calls.last(), QStringLiteral("Explanation"));
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("QVL词汇")); // the hidden bar is left alone

    Item("Menu302")->trigger();
    EXPECT_FALSE(Item("Menu301")->isChecked());
    EXPECT_TRUE(Item("Menu302")->isChecked());
    // Leaving Desktop display has to wipe the drawn word off the desktop, also when the next mode
    // is not the Bar display.
    EXPECT_EQ(canvas_.Calls.last(), QStringLiteral("Refresh"));
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(bar.TrayIconShown());

    Item("Menu301")->trigger(); // and back: Secret is clicked off first
    EXPECT_FALSE(Item("Menu302")->isChecked());
    // A second click on the mode in force ends it and returns to the Bar display.
    Item("Menu301")->trigger();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.TrayIconShown());
    EXPECT_EQ(bar.TrayHandle(), nullptr);
}

// How far the pointer moves and where the top left corner of the bar has to end up. Each case
// starts with the bar at (100, 100).
struct DragCase {
    const char* name;
    QPoint by;
    QPoint expected;
};

TEST_F(MainBar, DraggingSnapsToTheScreenEdges) {
    TFrmMain& bar = Bar();
    bar.show();
    // The popup is opened so that the test can also see it follow the bar, directly below its
    // lower edge.
    Item("Menu605")->trigger();
    ASSERT_NE(bar.Tools().Find<TFrmPosSet>(), nullptr);
    // A move by (-85, 10) would put the bar at (15, 110), near enough to the left edge to snap to
    // 0; at -40 it is pulled back to 0. At the top 100 - 81 = 19 snaps, while 100 - 80 = 20 is
    // just far enough away to stay.
    const DragCase cases[] = {
        {"free", {50, 60}, {150, 160}},
        {"left edge at 15", {-85, 10}, {0, 110}},
        {"left edge at -40", {-140, 10}, {0, 110}},
        {"top edge at 19", {10, -81}, {110, 0}},
        {"top edge at 20 stays", {10, -80}, {110, 20}},
    };
    for (const DragCase& k : cases) {
        bar.move(100, 100);
        const QPointF grip(40, 10);
        QMouseEvent press(QEvent::MouseButtonPress, grip, Find("Image1")->mapToGlobal(grip),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Find("Image1"), &press);
        const QPointF to = grip + QPointF(k.by);
        // During a drag Qt reports no button for the move itself, only the left one among the
        // buttons held down.
        QMouseEvent move(QEvent::MouseMove, to, Find("Image1")->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Find("Image1"), &move);
        EXPECT_EQ(bar.pos(), k.expected) << k.name;
        // The popup has to use the position after snapping; taken from the pointer, it would come
        // apart from the bar at the edges.
        EXPECT_EQ(bar.Tools().Find<TFrmPosSet>()->pos(), k.expected + QPoint(0, bar.height()))
            << k.name;
    }
}

TEST_F(MainBar, PlayProgressHoldsThePlayUntilThePopupCloses) {
    TFrmMain& bar = Bar();
    bar.show();
    Item("Menu201")->trigger(); // paused before: closing the popup plays again all the same
    Item("Menu604")->trigger();
    // A QPointer turns null when its object is deleted, which is how the test notices that the
    // popup is gone.
    QPointer<TFrmPosSet> popup = bar.Tools().Find<TFrmPosSet>();
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_EQ(Child<QSlider>(popup.data(), "TrackBar1")->maximum(), 3);

    bar.OpenMenu(QPoint(300, 10)); // no menu while a tool window is visible
    EXPECT_FALSE(Menu().isVisible());

    // The slider counts words from 1, so 3 is the last of the three and the step after closing
    // shows it.
    Child<QSlider>(popup.data(), "TrackBar1")->setValue(3);
    popup->close();
    // The closed popup is deleted through a deferred event. No event loop runs here to deliver it,
    // so the test does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(bar.Tools().Find<TFrmPosSet>(), nullptr);
    EXPECT_FALSE(bar.Tools().AnyVisible());
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_FALSE(Item("Menu201")->isChecked());
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("(一)点儿/一些"));

    bar.OpenMenu(QPoint(300, 10));
    EXPECT_TRUE(Menu().isVisible());
    Menu().hide();
}

TEST_F(MainBar, TopmostDisplayTogglesTheFlagInPlace) {
    TFrmMain& bar = Bar();
    bar.show();
    bar.move(200, 40);
    // Qt hides a window when its flags change, and it may come back elsewhere. The bar therefore
    // has to show itself again and keep its place.
    const QRect before = bar.geometry();
    Item("Menu607")->trigger();
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.geometry(), before);
    Item("Menu607")->trigger();
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(bar.geometry(), before);
}

TEST_F(MainBar, HelpItemsOpenTheManualAndTheLinks) {
    Bar();
    Item("Menu101")->trigger();
    Item("Menu102")->trigger();
    Item("Menu106")->trigger();
    // In the order of the clicks: the manual is a file in the program folder, the other two are
    // addresses from the language file.
    EXPECT_EQ(shell_.Opened, QStringList({folder_.File(QStringLiteral("help/index.html")),
                                          Lang(QStringLiteral("Common"), "FaqLink"),
                                          Lang(QStringLiteral("Common"), "HomeLink")}));
}

// The release description the server gives out, and whether the updater has to start or a message
// has to appear instead.
struct UpgradeCase {
    const char* name;
    QByteArray body;
    bool starts;
    const char* message; // [Main] key, or null
};

TEST_F(MainBar, UpgradeStartsTheUpdaterOnlyForANewerRelease) {
    TestHttpServer server;
    // The link points to the test server and ends in a slash, so that version.ini is looked for
    // right below it.
    context_->ConfigWriteString(QStringLiteral("App"), QStringLiteral("UpdLink"),
                                server.Base() + u'/');
    server.ServePage("/version.ini.sig", "c2lnbmF0dXJl\n"); // the updater checks it
    Bar();
    const UpgradeCase cases[] = {
        {"newer", "[App]\r\nVersion=1.1.02\r\n", true, nullptr},
        {"the same", "[App]\r\nVersion=1.1.01\r\n", false, "Msg06"},
        {"older", "[App]\r\nVersion=1.0.99\r\n", false, "Msg06"},
    };
    for (const UpgradeCase& k : cases) {
        // One bar serves all the cases, so what the last one left behind is cleared first.
        shell_.Started.clear();
        dialogs_.Messages.clear();
        server.ServePage("/version.ini", k.body);
        Item("Menu105")->trigger();
        EXPECT_EQ(shell_.Started.size(), k.starts ? 1 : 0) << k.name;
        if (k.starts) {
            // The updater gets the single argument 1, which the shell notes after the program and
            // a space.
            EXPECT_EQ(shell_.Started.value(0), UpdaterPath(*context_) + QStringLiteral(" 1"))
                << k.name;
        }
        // An equal version counts as up to date just as an older one does: for 1.1.01 only 1.1.02
        // starts the updater.
        EXPECT_EQ(dialogs_.Texts(), k.message ? QStringList{Lang(Main, k.message)} : QStringList())
            << k.name;
    }

    // An updater that cannot be started is reported, not passed over in silence.
    shell_.CanStart = false;
    dialogs_.Messages.clear();
    server.ServePage("/version.ini", "[App]\r\nVersion=1.1.02\r\n");
    Item("Menu105")->trigger();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].Text.endsWith(QStringLiteral(" could not be started.")))
        << dialogs_.Messages[0].Text.toStdString();
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
}

TEST_F(MainBar, UpgradeFailureAndASecondClickWhileWaiting) {
    TestHttpServer server;
    // The server answers, but with a page that is no release description; a reply alone must not
    // count as success.
    server.ServePage("/version.ini", "<html>not a release</html>");
    context_->ConfigWriteString(QStringLiteral("App"), QStringLiteral("UpdLink"),
                                server.Base() + u'/');
    Bar();
    // Chosen again while the first request waits: nothing happens twice.
    server.BeforeAnswer = [this] { Item("Menu105")->trigger(); };
    Item("Menu105")->trigger();
    // The second click came while the first request was still open, so a single path shows that it
    // sent nothing.
    EXPECT_EQ(server.paths.size(), 1);
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    const QString text = dialogs_.Messages[0].Text;
    // The message is built from Msg05, a line break and the ErrorMsg text, with the cause further
    // on.
    EXPECT_TRUE(text.startsWith(Lang(Main, "Msg05") + QStringLiteral("\r\n") +
                                Lang(QStringLiteral("Common"), "ErrorMsg")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("not a release description"))) << text.toStdString();
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_TRUE(shell_.Started.isEmpty());
}

TEST_F(MainBar, TheFirstWordShowsAsSoonAsTheBarAppears) {
    TFrmMain& bar = Bar();
    // Makes the first step itself, so the user does not look at the placeholders for a whole
    // interval of 2000 ms.
    bar.RestoreDisplayMode();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(Find("l_Word")->text(), QStringLiteral("头发")); // DBIndex=1, not the placeholder
    EXPECT_EQ(speech_.Spoken, QStringList{QStringLiteral("tou2 fa5")});
    EXPECT_TRUE(bar.Core().Play().PlayTimer().isActive());
    EXPECT_EQ(bar.Core().Play().PlayIndex(), 2);
}

TEST_F(MainBar, AnOpenToolTipFollowsEachStep) {
    TFrmMain& bar = Bar();
    bar.show();
    bar.Core().Play().Timer1Timer();
    // Opens the tooltip as resting the pointer on the bar would do.
    QToolTip::showText(Find<QFrame>("Panel1")->mapToGlobal(QPoint(40, 10)),
                       Find<QFrame>("Panel1")->toolTip(), Find<QFrame>("Panel1"));
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_TRUE(QToolTip::text().contains(QStringLiteral("头发")));
    bar.Core().Play().Timer1Timer();
    // A tooltip that is already open does not change when toolTip() does, so the step has to show
    // the new text itself.
    EXPECT_EQ(QToolTip::text(), Find<QFrame>("Panel1")->toolTip());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("(一)点儿/一些")));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Vocabulary: Small, word 3\n")));
    // There is one tooltip for the whole application; left open, it could show up in a later test.
    QToolTip::hideText();
}

TEST_F(MainBar, UnmutingDropsWhatWasQueuedWhileMuted) {
    TFrmMain& bar = Bar();
    Item("Menu203")->trigger();
    bar.Core().Play().Timer1Timer();
    bar.Core().Play().Timer1Timer();
    ASSERT_EQ(speech_.Spoken.size(), 2); // handed over while muted: the backlog
    // Set straight on the speech output, so the volume expected after unmuting is one that only it
    // knows.
    speech_.SetVolume(60);
    // From here on the list holds only what unmuting does.
    speech_.Calls.clear();
    Item("Menu203")->trigger();
    // The queue goes, the voice, rate and volume stay, and only then the sound comes back.
    EXPECT_EQ(
        speech_.Calls,
        QStringList({QStringLiteral("Disconnect"), QStringLiteral("SetVoice:sit/cmn-Latn-pinyin"),
                     QStringLiteral("SetRate:3"), QStringLiteral("SetVolume:60"),
                     QStringLiteral("Resume")}));
    EXPECT_FALSE(speech_.Paused);
    EXPECT_EQ(speech_.Rate(), 3);
    EXPECT_EQ(speech_.Volume(), 60);
    // Play began at index 1 and made two steps, so the index is 3, past the end, and this step
    // speaks the first word again.
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(speech_.Calls.last(), QStringLiteral("Speak:ni3 hao3"));
}

TEST_F(MainBar, MissingSoundOutputOrPinyinVoiceIsToldOnce) {
    // Whether there is a sound device, which voices are offered, and the warnings expected in
    // order. With both missing, the voice comes before the sound.
    const struct {
        const char* name;
        bool device;
        QList<VoiceInfo> voices;
        QStringList expected;
    } cases[] = {
        {"device", true, {CharacterVoice(), PinyinVoice()}, {}},
        {"no device", false, {PinyinVoice()}, {Lang(Main, "NoSound")}},
        {"characters only", true, {CharacterVoice()}, {Lang(Main, "NoPinyinVoice")}},
        {"both", false, {CharacterVoice()}, {Lang(Main, "NoPinyinVoice"), Lang(Main, "NoSound")}},
    };
    for (const auto& c : cases) {
        dialogs_.Messages.clear();
        // The old bar goes before the speech changes, and Bar() then builds a new one that has not
        // yet warned about anything.
        bar_.reset();
        speech_.AudioOutput = c.device;
        speech_.VoiceList = c.voices;
        TFrmMain& bar = Bar();
        // Starting already speaks a word, yet the warning must wait until the user turns to a
        // speech command.
        bar.RestoreDisplayMode();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << c.name << ": nothing at start";
        Item("Menu203")->trigger(); // Mute, Speaking Rate, Voice Volume, Mute again
        Item("Menu601")->trigger();
        bar.Tools().Find<TFrmPosSet>()->close();
        Item("Menu602")->trigger();
        bar.Tools().Find<TFrmPosSet>()->close();
        Item("Menu203")->trigger();
        // Four speech commands were given, but each thing that is missing has to be named only
        // once.
        EXPECT_EQ(dialogs_.Texts(), c.expected) << c.name << ": once per run";
        for (const auto& message : dialogs_.Messages)
            EXPECT_EQ(message.BoxIcon, Dialogs::Icon::Warning) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainBar, AnAddressThatCannotBeOpenedIsNamed) {
    Bar();
    // Stands for a system with no program to open the address; each message then has to name what
    // could not be opened.
    shell_.Opens = false;
    Item("Menu101")->trigger();
    Item("Menu106")->trigger();
    const QString manual = folder_.File(QStringLiteral("help/index.html"));
    const QString home = Lang(QStringLiteral("Common"), "HomeLink");
    ASSERT_EQ(dialogs_.Messages.size(), 2);
    EXPECT_EQ(dialogs_.Texts(), QStringList({FormatText(Lang(Main, "OpenFailed"), {manual}),
                                             FormatText(Lang(Main, "OpenFailed"), {home})}));
    EXPECT_TRUE(dialogs_.Texts()[0].contains(manual));
    EXPECT_EQ(dialogs_.Messages[0].BoxIcon, Dialogs::Icon::Warning);

    shell_.Opens = true;
    Item("Menu102")->trigger();
    // Still the two messages from before.
    EXPECT_EQ(dialogs_.Messages.size(), 2) << "no message when the address opens";
}

TEST(KeepOnScreen, KeepsAGrabbablePartOnSomeScreen) {
    // Side by side, the screens reach from x = 0 to 3200; the left one ends at y = 1080, the right
    // one at y = 1024.
    const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // Within reach means 80 pixels of width and the whole height. At x = 3150 only 50 pixels are
    // left, so the bar moves to 3200 - 80 = 3120; at 3100 there are 100 and it stays. Far to the
    // left it goes to 80 - 300 = -220, so its last 80 pixels show. A bar only 50 wide has to fit
    // completely: 800 - 50 = 750.
    const struct {
        const char* name;
        QRect bar;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"inside", QRect(100, 100, 300, 26), twoScreens, {100, 100}},
        {"across both screens", QRect(1800, 0, 300, 26), twoScreens, {1800, 0}},
        {"off the right edge", QRect(3300, 50, 300, 26), twoScreens, {3200 - 80, 50}},
        {"partly off the right edge", QRect(3100, 50, 300, 26), twoScreens, {3100, 50}},
        {"too little left to grab", QRect(3150, 50, 300, 26), twoScreens, {3200 - 80, 50}},
        {"below the taller screen", QRect(2000, 1100, 300, 26), twoScreens, {2000, 1024 - 26}},
        {"below the shorter screen", QRect(500, 1070, 300, 26), twoScreens, {500, 1080 - 26}},
        {"left of everything", QRect(-500, 10, 300, 26), twoScreens, {80 - 300, 10}},
        {"screen shrank", QRect(1826, 0, 293, 26), {QRect(0, 0, 800, 600)}, {800 - 80, 0}},
        {"narrower than the grab", QRect(900, 0, 50, 26), {QRect(0, 0, 800, 600)}, {750, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.bar, c.screens, 80), c.expected) << c.name;
}

TEST_F(MainBar, ABarPlacedForALargerScreenStartsOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Puts the start position off the screen. With a real width of 800 it would be (3200 - 293 -
    // 55) / 2 = 1426.
    context_->ScreenWidth = screen.width() * 4; // read when the screen was wider
    TFrmMain& bar = Bar();
    bar.RestoreDisplayMode();
    EXPECT_TRUE(screen.contains(bar.geometry())) << bar.x() << ',' << bar.y();

    // Dragged far to the right, a part to grab it by stays on the screen.
    const QPointF grip(40, 10);
    QMouseEvent press(QEvent::MouseButtonPress, grip, Find("Image1")->mapToGlobal(grip),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find("Image1"), &press);
    // Twice the screen size in both directions, so both limits come into play.
    const QPointF to = grip + QPointF(screen.width() * 2, screen.height() * 2);
    QMouseEvent move(QEvent::MouseMove, to, Find("Image1")->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find("Image1"), &move);
    // QRect::right() and bottom() give the last pixel inside, hence the + 1. 80 pixels of the
    // width stay in view, and the full height of the bar.
    EXPECT_EQ(bar.pos(), QPoint(screen.right() + 1 - 80, screen.bottom() + 1 - bar.height()));
}

TEST_F(MainBar, TheHandleWithoutATrayShowsTheWordBringsTheBarBackAndDrags) {
    TFrmMain& bar = Bar();
    bar.show();
    Item("Menu301")->trigger();
    // Exists only where there is no tray to hold the icon, and only while the bar is hidden.
    QWidget* handle = bar.TrayHandle();
    ASSERT_NE(handle, nullptr);
    bar.Core().Play().Timer1Timer();
    EXPECT_EQ(handle->toolTip(),
              QStringLiteral("Vocabulary: Small, word 2\n\n头发 [tóu fa]\nhair"));

    // Sends a mouse event straight to the handle. A move has no button of its own, so the buttons
    // held down are passed separately.
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF local(at);
        QMouseEvent event(type, local, handle->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    const QPoint before = handle->pos();
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // 30 right and 20 down from the point of the press, which is how far the handle has to move.
    mouse(QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
    // Lets queued work run before the checks, so a click taken by mistake would have brought the
    // bar back by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(handle->pos(), before + QPoint(30, 20)) << "a drag moves the handle";
    EXPECT_FALSE(bar.isVisible()) << "and does not count as a click";

    // Watches the widget itself, since TrayHandle() is null as soon as the handle is given up.
    QPointer<QWidget> clicked = handle;
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.Core().Play().Options().Display, DisplayMode::Bar);
    EXPECT_FALSE(Item("Menu301")->isChecked());
    EXPECT_EQ(bar.TrayHandle(), nullptr);
    // processEvents does not deliver these deletions here, so they are sent explicitly before the
    // check that the widget is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());
}

} // namespace
