// End-to-end tests: the real Lingtide in a temporary program folder on a private X display,
// watched from outside with xdotool, xprop and xwd.
#include "DictDB.h"
#include "IniFile.h"
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("mibako19970425");

class BarE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing = MissingProgram({QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                                                QStringLiteral("xdotool"), QStringLiteral("xprop"),
                                                QStringLiteral("xwd"), QStringLiteral("xmessage")});
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(x.Start()) << "Xvfb did not start";
        ASSERT_TRUE(x.StartWindowManager()) << "openbox did not start";
        ASSERT_TRUE(dir.isValid());
        // A version of its own keeps the instance lock apart from any other copy running.
        version = QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        const QString stage = QStringLiteral(LINGTIDE_STAGE_DIR);
        for (const char* sub : {"data", "lang", "img", "help"})
            QDir().mkpath(Path(sub));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_BINARY), Path("Lingtide")));
        QFile::setPermissions(Path("Lingtide"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(stage + QStringLiteral("/lang/English.lng"), Path("lang/English.lng"));
        for (const QString& image : QDir(stage + QStringLiteral("/img")).entryList(QDir::Files))
            QFile::copy(stage + QStringLiteral("/img/") + image, Path("img/") + image);

        EntryTable words;
        for (const auto& [word, pinyin, meaning] : kWords)
            words.append({QString(),
                          QString::fromUtf8(word),
                          QString::fromUtf8(pinyin),
                          QString::fromUtf8(meaning),
                          {}});
        TDictDB store(Path("data"), kKey);
        ASSERT_TRUE(store.SaveEntryTable(Path("data/E2E.qvl"), words).Ok);
        WriteConfig(0);
    }

    QString Path(const char* relative) const { return dir.path() + u'/' + QLatin1String(relative); }

    void WriteConfig(int playMode) {
        QFile file(Path("data/config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            QStringLiteral(
                "[App]\nLangId=en\nVersion=%1\n"
                "[Opt]\nSkinIndex=0\nPlaySpeed=1500\nReplayCount=1\nPlaySpeakSpeed=0\nTransparent="
                "230\n"
                "[Init]\nDbName=E2E\nDBIndex=0\nPlayMode=%2\nDelayShow=0\nExchange=-1\nBig5Show=0\n"
                "[Vocab]\nCipherKey=%3\n")
                .arg(version)
                .arg(playMode)
                .arg(kKey)
                .toUtf8());
    }

    QProcess* Start() {
        processes.push_back(x.StartProgram(Path("Lingtide"), {}));
        EXPECT_EQ(processes.back()->state(), QProcess::Running);
        return processes.back().get();
    }

    QString BarTitle() const { return QStringLiteral("^Lingtide ") + version + u'$'; }

    // Ends the program the way the updater does and waits for it.
    static bool Terminate(QProcess* process) {
        process->terminate();
        return process->waitForFinished(8000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == 0;
    }

    IniFile Config() const { return IniFile(Path("data/config.ini")); }

    struct Word {
        const char* word;
        const char* pinyin;
        const char* meaning;
    };
    static constexpr Word kWords[] = {
        {"你好", "nǐ hǎo", "hello"},    {"谢谢", "xiè xie", "thank you"},
        {"银行", "yín háng", "bank"},   {"学生", "xué sheng", "student"},
        {"朋友", "péng you", "friend"},
    };

    // The bar's picture changed this many times, each change waited for on its own.
    bool WaitForSteps(XServer::WindowId bar, int steps) const {
        QByteArray shown = x.Capture(bar);
        for (int i = 0; i < steps; ++i) {
            QByteArray next;
            if (!WaitFor(
                    [&] {
                        next = x.Capture(bar);
                        return !next.isEmpty() && next != shown;
                    },
                    8000))
                return false;
            shown = next;
        }
        return true;
    }

    // The program's windows now on the screen (the bar, its menu, boxes).
    int VisibleWindowsOf(const QProcess* process) const {
        return static_cast<int>(
            x.Tool(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(process->processId())})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .size());
    }

    XServer x;
    QTemporaryDir dir;
    QString version;
    std::vector<Process> processes; // ended before the display goes
};

TEST_F(BarE2ETest, BarAppearsAfterTheSplashOnTopAndItsWordsChange) {
    QElapsedTimer clock;
    clock.start();
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_GE(clock.elapsed(), 1900) << "the splash comes first, for two seconds";
    EXPECT_TRUE(x.Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(bars[0]),
                                                 QStringLiteral("_NET_WM_STATE")})
                    .contains(QLatin1String("_NET_WM_STATE_ABOVE")));

    // One word per play interval (1.5 s): what the bar shows changes from step to step. The
    // first change may be the bar's first paint, so three changes make at least two steps.
    ASSERT_TRUE(WaitForSteps(bars[0], 3));

    ASSERT_TRUE(Terminate(lingtide));
    EXPECT_GE(Config().ReadInt(QStringLiteral("Init"), QStringLiteral("DBIndex")), 2)
        << "a termination request saves the position as Exit does";
}

TEST_F(BarE2ETest, SecondStartOfTheSameVersionOnlyShowsTheRunMessage) {
    QProcess* first = Start();
    ASSERT_EQ(x.WaitForWindows(BarTitle(), 10000).size(), 1);
    QProcess* second = Start();
    const QList<XServer::WindowId> boxes = x.WaitForWindows(QStringLiteral("^Warning$"), 8000);
    ASSERT_EQ(boxes.size(), 1) << "the run message";
    x.Activate(boxes[0]);
    x.Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(second->waitForFinished(8000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(x.WaitForWindows(BarTitle(), 1000).size(), 1) << "no second bar";
    EXPECT_TRUE(Terminate(first));
}

TEST_F(BarE2ETest, SecretDisplayWritesIntoTheActiveTitleAndRestoresItAtExit) {
    WriteConfig(2);
    const XServer::WindowId target =
        x.OpenWindow(QStringLiteral("lingtidetarget"), QStringLiteral("Target Window"));
    ASSERT_NE(target, 0u);
    ASSERT_TRUE(x.Activate(target));

    QProcess* lingtide = Start();
    QString title;
    ASSERT_TRUE(WaitFor(
        [&] {
            title = x.Title(target);
            return title.endsWith(QLatin1String("-----Target Window"));
        },
        10000))
        << title.toStdString();
    bool known = false;
    for (const auto& w : kWords) {
        known = known ||
                title == QString::fromUtf8(w.meaning) + u'[' + QString::fromUtf8(w.pinyin) + u']' +
                             QString::fromUtf8(w.word) + QStringLiteral("-----Target Window");
    }
    EXPECT_TRUE(known) << "explanation first (Exchange is on), then [pinyin], then the word: "
                       << title.toStdString();
    EXPECT_TRUE(x.WaitForWindows(BarTitle(), 500).isEmpty()) << "no bar in Secret display";

    ASSERT_TRUE(Terminate(lingtide));
    EXPECT_EQ(x.Title(target), QStringLiteral("Target Window"));
    EXPECT_TRUE(
        x.Properties(target).contains(QLatin1String("WM_NAME(STRING) = \"Target Window\"")));
    EXPECT_EQ(Config().ReadInt(QStringLiteral("Init"), QStringLiteral("PlayMode")), 2);
}

TEST_F(BarE2ETest, ExitFromTheMenuStoresTheSettings) {
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ASSERT_TRUE(WaitForSteps(bars[0], 2));
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bars[0]),
            QStringLiteral("60"), QStringLiteral("12"), QStringLiteral("click"),
            QStringLiteral("3")});
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) >= 2; }, 5000))
        << "the menu opens beside the bar";
    // Exit is the menu's last item: Up from the freshly opened menu selects it.
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(lingtide->waitForFinished(8000));
    EXPECT_EQ(lingtide->exitCode(), 0);

    const IniFile config = Config();
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("E2E"));
    EXPECT_GE(config.ReadInt(QStringLiteral("Init"), QStringLiteral("DBIndex")), 1);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Init"), QStringLiteral("PlayMode")), 0);
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("Exchange")),
              QStringLiteral("-1"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("DelayShow")),
              QStringLiteral("0"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Init"), QStringLiteral("Big5Show")),
              QStringLiteral("0"));
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("Transparent")), 230);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("ReplayCount")), 1);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("SkinIndex")), 0);
}

} // namespace
