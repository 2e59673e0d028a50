// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of BarCore without widgets: settings read with their defaults and written back, options
// and display modes, and the settings table against the shipped config.ini.
#include "BarCore.h"

#include "BarVoice.h"
#include "DesktopDrawing.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSoundFiles.h"
#include "RecordingSpeech.h"
#include "ScriptedTitles.h"
#include "Settings.h"
#include "VocabularyStore.h"

#include <QDir>
#include <QSet>
#include <QTimer>

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class CountingCanvas : public DesktopDrawing {
public:
    explicit CountingCanvas(QStringList& calls) : calls_(calls) {}
    void DrawDesktopWord(const DesktopText& text) override { calls_ << text.Lead; }
    void DrawDesktopExplanation() override { calls_ << QStringLiteral("Explanation"); }
    void RefreshDesktop() override { calls_ << QStringLiteral("Refresh"); }

private:
    QStringList& calls_;
};

class Core : public ::testing::Test {
protected:
    void SetUp() override {
        VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key());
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
        };
        ASSERT_TRUE(store.SaveEntryTable(store.PathOf(QStringLiteral("Small")), rows).Ok);
        speech.VoiceList = {
            {QStringLiteral("cmn"), QStringLiteral("Chinese (Mandarin)"), QStringLiteral("cmn")}};
        titles.Windows = {{1, QStringLiteral("Editor")}};
        titles.Active = 1;
    }

    // config.ini holds the key and the given [Init]/[Opt] lines.
    BarCore& Make(const QByteArray& lines) {
        folder.Write(QStringLiteral("data/config.ini"),
                     "[Vocab]\r\nCipherKey=mibako19970425\r\n" + lines);
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        BarServices services;
        services.Speech = &speech;
        services.Sounds = &sounds;
        services.Titles = &titles;
        services.CreateScreenCanvas = [this](const DesktopPlacement&) {
            return std::make_unique<CountingCanvas>(canvas);
        };
        core = std::make_unique<BarCore>(*context, services);
        const auto note = [this](const QString& text, bool) { notices << text; };
        QObject::connect(&core->Play(), &BarPlay::Notice, core.get(), note);
        QObject::connect(&core->Bookmarks(), &BookmarkPlay::Notice, core.get(), note);
        core->Create();
        return *core;
    }

    QString Stored(const Setting& setting) const {
        return IniFile(folder.File(QStringLiteral("data/config.ini")))
            .ReadString(setting.SectionName(), setting.KeyName());
    }

    TestProgramFolder folder;
    std::unique_ptr<ProgramContext> context;
    RecordingSpeech speech;
    RecordingSoundFiles sounds;
    ScriptedTitles titles;
    QStringList canvas;
    QStringList notices;
    std::unique_ptr<BarCore> core;
};

// Missing, unreadable and out-of-range values read as the table's defaults, never as -1.
TEST_F(Core, MissingOrUnusableSettingsReadAsTheirDefaults) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\nPlayMode=7\r\n"
                        "[Opt]\r\nPlaySpeed=fast\r\nTransparent=300\r\n");
    EXPECT_EQ(bar.Play().DbName(), QStringLiteral("Small"));
    EXPECT_EQ(bar.Play().PlayIndex(), 0);
    EXPECT_EQ(bar.Play().StartMode(), DisplayMode::Bar);
    EXPECT_EQ(bar.Play().PlayInterval(), 3000);
    EXPECT_EQ(bar.Play().Opacity(), 255);
    EXPECT_EQ(speech.Rate(), 0);
    EXPECT_EQ(bar.Play().Options(), BarOptions());
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());
    EXPECT_TRUE(notices.isEmpty());
}

// The name is written the way it is read, so the next start plays the same vocabulary on.
TEST_F(Core, ExitSettingsReadBackAtTheNextStart) {
    BarCore& first = Make("[Init]\r\nDbName=Small\r\nDBIndex=1\r\nDelayShow=-1\r\n"
                          "[Opt]\r\nPlaySpeed=2000\r\nReplayCount=7\r\nPlaySpeakSpeed=-1\r\n");
    EXPECT_EQ(speech.Rate(), -1); // a stored -1 is a rate, not a missing key
    first.Play().Timer1Timer();
    first.Play().SetExchange(true);
    first.Play().SetOpacity(180);
    first.Play().SetDisplayMode(DisplayMode::Desktop);
    first.WriteExitSettings(0);
    EXPECT_EQ(Stored(Settings::DbName), QStringLiteral("Small"));
    EXPECT_EQ(Stored(Settings::DBIndex), QStringLiteral("1")); // Delay holds the position
    EXPECT_EQ(Stored(Settings::PlayMode), QStringLiteral("1"));
    EXPECT_EQ(Stored(Settings::Exchange), QStringLiteral("-1"));
    EXPECT_EQ(Stored(Settings::ReplayCount), QStringLiteral("7"));
    EXPECT_EQ(Stored(Settings::PlaySpeakSpeed), QStringLiteral("-1"));

    context = std::make_unique<ProgramContext>(folder.Path());
    context->OpenConfigFile();
    BarCore second(*context,
                   BarServices{&speech, nullptr, nullptr, nullptr, {}, nullptr, nullptr, {}});
    second.Create();
    EXPECT_EQ(second.Play().DbName(), QStringLiteral("Small"));
    EXPECT_EQ(second.Play().StartMode(), DisplayMode::Desktop);
    EXPECT_EQ(second.Play().PlayInterval(), 2000);
    EXPECT_EQ(second.Play().Opacity(), 180);
    EXPECT_TRUE(second.Play().Options().Delay);
    EXPECT_TRUE(second.Play().Options().Exchange);
}

// Exit writes config.ini once: on a full disk every old key stays, and the system's reason is
// given. Written key by key, the first few keys fitted and the rest did not.
TEST_F(Core, ExitOnAFullDiskKeepsEveryOldKeyAndSaysWhy) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\n");
    bar.Play().SetOpacity(180);
    const QString path = folder.File(QStringLiteral("data/config.ini"));
    const QByteArray before = folder.Read(QStringLiteral("data/config.ini"));
    const ChildOutcome outcome =
        RunWithFileSizeLimit(static_cast<rlim_t>(before.size() + 40), [&](QString* text) {
            try {
                bar.WriteExitSettings(0);
            } catch (const IniWriteError& error) {
                *text = QString::fromUtf8(error.what());
                return 1;
            }
            return 0;
        });
    EXPECT_EQ(outcome.Code, 1);
    EXPECT_TRUE(outcome.Text.contains(path)) << outcome.Text.toStdString();
    EXPECT_TRUE(outcome.Text.contains(QStringLiteral("File too large")))
        << outcome.Text.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/config.ini")), before);
}

// A very short interval kept a core busy: anything under 200 ms plays at 200 ms.
TEST_F(Core, PlaySpeedUnder200MsIsRaisedTo200) {
    const struct {
        QByteArray Stored;
        int Interval;
    } cases[] = {{"1", 200}, {"199", 200}, {"200", 200}, {"201", 201}, {"0", 3000}, {"-5", 3000}};
    for (const auto& c : cases) {
        BarCore& bar = Make("[Init]\r\nDbName=Small\r\n[Opt]\r\nPlaySpeed=" + c.Stored + "\r\n");
        EXPECT_EQ(bar.Play().PlayInterval(), c.Interval) << c.Stored.constData();
    }
    core->Play().ApplySliderValue(SliderMode::PlayInterval, 10);
    EXPECT_EQ(core->Play().PlayInterval(), 200);
}

TEST_F(Core, DisplayModesCleanUpWhatTheyLeave) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\nDelayShow=-1\r\n");
    QList<DisplayMode> shown;
    QObject::connect(&bar.Play(), &BarPlay::DisplayModeChanged, &bar,
                     [&](DisplayMode mode) { shown << mode; });
    bar.Play().SetDisplayMode(DisplayMode::Desktop);
    bar.Play().Timer1Timer();
    EXPECT_EQ(canvas, QStringList{QStringLiteral("你好")});
    EXPECT_TRUE(bar.Play().DelayTimer().isActive());

    bar.Play().SetDisplayMode(DisplayMode::Secret); // erases the desktop, Delay goes off
    EXPECT_EQ(canvas.last(), QStringLiteral("Refresh"));
    EXPECT_FALSE(bar.Play().Options().Delay);
    bar.Play().Timer1Timer();
    EXPECT_EQ(titles.Windows[1], QStringLiteral("你好[nǐhǎo]hello-----Editor")); // Delay held it

    bar.Play().SetDisplayMode(DisplayMode::Bar); // the title is given back
    EXPECT_EQ(titles.Windows[1], QStringLiteral("Editor"));
    EXPECT_EQ(shown,
              QList<DisplayMode>({DisplayMode::Desktop, DisplayMode::Secret, DisplayMode::Bar}));
}

TEST_F(Core, PauseMuteAndTheSliderPlayPosition) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\n");
    bar.Play().TogglePause();
    EXPECT_TRUE(bar.Play().Options().Paused);
    EXPECT_FALSE(bar.Play().PlayTimer().isActive());
    bar.Play().ApplySliderValue(SliderMode::PlayProgress, 2);
    bar.Play().SliderClosed(SliderMode::PlayProgress); // plays again, even after a Pause
    EXPECT_FALSE(bar.Play().Options().Paused);
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());
    EXPECT_EQ(bar.Play().PlayIndex(), 1);

    EXPECT_TRUE(bar.Play().SetMute(true));
    EXPECT_TRUE(speech.Paused);
    bar.Shutdown();
    EXPECT_FALSE(bar.Play().SetMute(false)); // no voice any more
    EXPECT_TRUE(bar.Play().Options().Mute);
}

// Add records the word shown next up to the vocabulary's end; right after the last word it
// records the first one. The lines land in the file as UTF-8 with a BOM and CR LF.
TEST_F(Core, AddAppendsABookmarkFromTheNextWord) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\n");
    int rebuilt = 0;
    QObject::connect(&bar.Bookmarks(), &BookmarkPlay::BookmarksChanged, [&] { ++rebuilt; });
    bar.Play().JumpTo(1);
    bar.Bookmarks().AddBookmark();
    bar.Play().JumpTo(2); // the last word was just shown
    bar.Bookmarks().AddBookmark();
    bar.Bookmarks().AddBookmark(); // the same position twice: two lines
    EXPECT_EQ(rebuilt, 3);
    EXPECT_EQ(folder.Read(QStringLiteral("data/lingtide.bm")),
              QByteArray("\xEF\xBB\xBFSmall/2-2\r\nSmall/1-2\r\nSmall/1-2\r\n"));
    EXPECT_EQ(bar.Bookmarks().BookmarkLines(),
              QStringList({QStringLiteral("Small/2-2"), QStringLiteral("Small/1-2"),
                           QStringLiteral("Small/1-2")}));
    EXPECT_TRUE(bar.Play().PlayTimer().isActive()) << "Add leaves the play alone";
}

// A bookmark item plays its stretch from the start, even when paused or ticked already, and
// is remembered for Recent; Recent toggles between that stretch and the whole vocabulary.
TEST_F(Core, BookmarksAndRecentSwitchBetweenStretchAndWholeVocabulary) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\n");
    bar.Play().TogglePause();
    for (int click = 0; click < 2; ++click) {
        bar.Play().JumpTo(1);
        bar.Bookmarks().PlayBookmark(3, QStringLiteral("Small / 2 - 9"));
        EXPECT_EQ(bar.Play().Words(), QStringList({QStringLiteral("头发")}));
        EXPECT_EQ(bar.Play().PlayIndex(), 0);
        EXPECT_EQ(bar.Bookmarks().TickedBookmark(), 3);
        EXPECT_TRUE(bar.Bookmarks().RangePlay());
        EXPECT_TRUE(bar.Play().PlayTimer().isActive());
        EXPECT_FALSE(bar.Play().Options().Paused);
    }
    EXPECT_EQ(Stored(Settings::BookMark), QStringLiteral("Small / 2 - 9"));
    EXPECT_EQ(bar.Play().DbName(), QStringLiteral("Small")) << "a bookmark does not change DbName";

    bar.Bookmarks().ToggleRecent(); // Recent on: the remembered stretch
    EXPECT_TRUE(bar.Bookmarks().Recent());
    EXPECT_EQ(bar.Bookmarks().TickedBookmark(), -1);
    EXPECT_EQ(bar.Play().Words().size(), 1);
    EXPECT_TRUE(bar.Bookmarks().RangePlay());
    bar.Bookmarks().ToggleRecent(); // off: the whole vocabulary from its first word
    EXPECT_FALSE(bar.Bookmarks().Recent());
    EXPECT_FALSE(bar.Bookmarks().RangePlay());
    EXPECT_EQ(bar.Play().Words().size(), 2);
    EXPECT_EQ(bar.Play().PlayIndex(), 0);
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());

    bar.Bookmarks().PlayBookmark(0, QStringLiteral("Small/1-1"));
    bar.Bookmarks().BookmarksEdited(); // the items are rebuilt unticked; the stretch keeps playing
    EXPECT_EQ(bar.Bookmarks().TickedBookmark(), -1);
    EXPECT_TRUE(bar.Bookmarks().RangePlay());
    EXPECT_EQ(bar.Play().Words().size(), 1);
}

TEST_F(Core, RecentWithNothingRememberedRestartsTheWholeVocabulary) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\nBookMark=\r\n");
    bar.Play().JumpTo(1);
    bar.Bookmarks().ToggleRecent();
    EXPECT_FALSE(bar.Bookmarks().Recent());
    EXPECT_FALSE(bar.Bookmarks().RangePlay());
    EXPECT_EQ(bar.Play().Words().size(), 2);
    EXPECT_EQ(bar.Play().PlayIndex(), 0);
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());
}

// A line whose numbers do not read is reported, and the play stays stopped until Pause.
TEST_F(Core, UnreadableBookmarkIsReportedAndStopsThePlay) {
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\nBookMark=Small/x-2\r\n");
    notices.clear();
    bar.Bookmarks().PlayBookmark(0, QStringLiteral("Small/1-two"));
    EXPECT_EQ(notices.size(), 1);
    EXPECT_FALSE(bar.Play().PlayTimer().isActive());
    EXPECT_TRUE(bar.Play().Options().Paused);
    EXPECT_EQ(Stored(Settings::BookMark), QStringLiteral("Small/x-2")) << "not remembered";
    bar.Bookmarks().ToggleRecent();
    EXPECT_EQ(notices.size(), 2);
    EXPECT_FALSE(bar.Play().PlayTimer().isActive());
    bar.Play().TogglePause();
    EXPECT_TRUE(bar.Play().PlayTimer().isActive());
}

// A vocabulary enciphered with another key is refused by name, at the start and when chosen,
// and never played as garbage.
TEST_F(Core, AVocabularyOfAnotherKeyIsRefusedByName) {
    VocabularyStore other(folder.DataFolder(), QStringLiteral("anotherkey2024"));
    ASSERT_TRUE(other
                    .SaveEntryTable(other.PathOf(QStringLiteral("Foreign")),
                                    {{{}, QStringLiteral("坏"), QStringLiteral("huài"), {}, {}}})
                    .Ok);
    const QString path = QDir::toNativeSeparators(folder.DataFolder() + u"/Foreign.qvl"_s);
    BarCore& bar = Make("[Init]\r\nDbName=Foreign\r\n");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(path)) << notices[0].toStdString();
    EXPECT_TRUE(bar.Play().Words().isEmpty());
    EXPECT_FALSE(bar.Play().PlayTimer().isActive());
    notices.clear();
    bar.Play().ChooseVocabulary(QStringLiteral("Foreign"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(path)) << notices[0].toStdString();
    EXPECT_TRUE(bar.Play().Words().isEmpty());
}

// Every key of the shipped config.ini is in the table, and the table has no key it lacks.
TEST(SettingsTable, MatchesTheShippedConfigFile) {
    const IniFile shipped(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/config.ini"));
    QSet<QString> inFile;
    for (const QString& section : shipped.Sections()) {
        for (const QString& key : shipped.Keys(section))
            inFile.insert(section.toLower() + u'/' + key.toLower());
    }
    QSet<QString> inTable;
    for (const Setting* setting : AllSettings()) {
        const QString name = setting->SectionName().toLower() + u'/' + setting->KeyName().toLower();
        EXPECT_FALSE(inTable.contains(name)) << name.toStdString();
        inTable.insert(name);
    }
    EXPECT_EQ(inTable, inFile);
}

// The word challenge borrows the bar: hidden and quiet while the set-up window exists, its own
// lists back afterwards, shown again only in Bar display, Timer1 only if it was running.
TEST_F(Core, ChallengeBorrowsTheBarAndGivesItBack) {
    VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key());
    const EntryTable other = {{QStringLiteral("1"),
                               QStringLiteral("银行"),
                               QStringLiteral("yín háng"),
                               QStringLiteral("bank"),
                               {}}};
    ASSERT_TRUE(store.SaveEntryTable(store.PathOf(QStringLiteral("Other")), other).Ok);
    struct Case {
        DisplayMode Mode;
        bool Paused;
        QList<bool> Wanted;
    };
    const Case cases[] = {
        {DisplayMode::Bar, false, {false, true}},
        {DisplayMode::Desktop, false, {false}},
        {DisplayMode::Secret, true, {false}},
    };
    for (const Case& c : cases) {
        BarCore& bar = Make("[Init]\r\nDbName=Small\r\nDBIndex=1\r\n");
        bar.Play().SetDisplayMode(c.Mode);
        if (c.Paused)
            bar.Play().TogglePause();
        QList<bool> wanted;
        QObject::connect(&bar.Lending(), &ChallengeLending::BarVisibilityWanted, &bar,
                         [&](bool visible) { wanted << visible; });
        bar.Lending().SuspendBar();
        EXPECT_FALSE(bar.Play().PlayTimer().isActive());
        QStringList words, pinyins, explanations;
        ASSERT_TRUE(bar.Lending()
                        .LoadChallengeWords(QStringLiteral("Other"), words, pinyins, explanations)
                        .Ok());
        EXPECT_EQ(words, QStringList{QStringLiteral("银行")});
        EXPECT_EQ(bar.Play().Words(), words) << "the challenge plays from the bar's lists";
        EXPECT_EQ(bar.Play().DbName(), QStringLiteral("Small"));

        bar.Lending().RestoreBar();
        EXPECT_EQ(bar.Play().Words(),
                  (QStringList{QStringLiteral("你好"), QStringLiteral("头发")}));
        EXPECT_EQ(bar.Play().Explanations().size(), 2);
        EXPECT_EQ(bar.Play().PlayIndex(), 1);
        EXPECT_EQ(bar.Play().PlayTimer().isActive(), !c.Paused);
        EXPECT_EQ(wanted, c.Wanted) << static_cast<int>(c.Mode);
    }
}

} // namespace

// A word with a recording in the vocabulary's media folder is played from its file; the others
// are synthesised. A recording that cannot be decoded is spoken by the synthesiser and told once.
TEST_F(Core, RecordedWordsPlayTheirFileInsteadOfTheSynthesiser) {
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("data/Small.media"))));
    folder.Write(QStringLiteral("data/Small.media/nihao.mp3"), "ID3");
    folder.Write(QStringLiteral("data/Small.media/index.tsv"), "你好\tnihao.mp3\n");
    BarCore& bar = Make("[Init]\r\nDbName=Small\r\nPlayIndex=0\r\n");
    context->OpenLanguageFile(QStringLiteral("EN"));
    const QString recording = folder.File(QStringLiteral("data/Small.media/nihao.mp3"));
    const auto step = [&] {
        speech.Spoken.clear();
        sounds.Played.clear();
        bar.Play().Timer1Timer();
    };
    step(); // 你好
    EXPECT_EQ(sounds.Played, QStringList{recording});
    EXPECT_TRUE(speech.Spoken.isEmpty());
    step(); // 头发
    EXPECT_TRUE(sounds.Played.isEmpty());
    EXPECT_EQ(speech.Spoken.size(), 1);

    // The challenge and the search speak an entry of a named vocabulary.
    sounds.Played.clear();
    bar.Play().SharedVoice()->SpeakEntryOf(QStringLiteral("Small"), QStringLiteral("你好"),
                                           QString());
    bar.Play().SharedVoice()->SpeakEntryOf(QStringLiteral("Other"), QStringLiteral("你好"),
                                           QString());
    EXPECT_EQ(sounds.Played, QStringList{recording});

    sounds.FailWith = QStringLiteral("nihao.mp3: no decoder");
    notices.clear();
    speech.Spoken.clear();
    sounds.Played.clear();
    for (int i = 0; i < 4; ++i)
        bar.Play().Timer1Timer();
    EXPECT_EQ(sounds.Played, (QStringList{recording, recording}));
    EXPECT_EQ(speech.Spoken.size(), 4) << "every word is heard";
    ASSERT_EQ(notices.size(), 1) << "told once";
    EXPECT_TRUE(notices[0].contains(QStringLiteral("nihao.mp3: no decoder")));
}
