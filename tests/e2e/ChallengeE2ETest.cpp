// End-to-end test of the word challenge: the real Lingtide in a temporary program folder on a
// private X display, driven with xdotool through the bar's menu.
#include "DictDB.h"
#include "IniFile.h"
#include "XServer.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class ChallengeE2ETest : public ::testing::Test {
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
        ASSERT_TRUE(QFile::copy(stage + QStringLiteral("/data/LingtideLevel1.qvl"),
                                Path("data/LingtideLevel1.qvl")));
        key = IniFile(stage + QStringLiteral("/data/config.ini"))
                  .ReadString(QStringLiteral("Vocab"), QStringLiteral("CipherKey"));
        ASSERT_FALSE(key.isEmpty());

        QFile file(Path("data/config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[App]\nLangId=en\nVersion=%1\n"
                                  "[Opt]\nSkinIndex=0\nPlaySpeed=1500\nReplayCount=1\n"
                                  "PlaySpeakSpeed=0\nTransparent=230\n"
                                  "[Init]\nDbName=LingtideLevel1\nDBIndex=0\nPlayMode=0\n"
                                  "DelayShow=0\nExchange=0\nBig5Show=0\n"
                                  "[Vocab]\nCipherKey=%2\n")
                       .arg(version, key)
                       .toUtf8());
    }

    QString Path(const char* relative) const { return dir.path() + u'/' + QLatin1String(relative); }

    void Key(const QStringList& keys) const {
        x.Tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    }

    // The lines of a challenge or score file: byte-order mark first, CR LF after every line.
    static QStringList Lines(const QString& path, bool* wellFormed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *wellFormed = false;
            return {};
        }
        const QByteArray bytes = file.readAll();
        *wellFormed = bytes.startsWith("\xEF\xBB\xBF") && bytes.endsWith("\r\n");
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    XServer x;
    QTemporaryDir dir;
    QString version;
    QString key;
    std::vector<Process> processes; // ended before the display goes
};

TEST_F(ChallengeE2ETest, TenQuestionsAllTimedOutScoreZeroAndKeepTheWordsForNextTime) {
    QElapsedTimer clock;
    clock.start();
    processes.push_back(x.StartProgram(Path("Lingtide"), {}));
    QProcess* lingtide = processes.back().get();
    const QString barTitle = QStringLiteral("^Lingtide ") + version + u'$';
    const QList<XServer::WindowId> bars = x.WaitForWindows(barTitle, 10000);
    ASSERT_EQ(bars.size(), 1);

    // Tools is the item above Exit; Word Challenge the first usable item of its submenu.
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bars[0]),
            QStringLiteral("60"), QStringLiteral("12"), QStringLiteral("click"),
            QStringLiteral("3")});
    ASSERT_TRUE(WaitFor(
        [&] {
            return x.Tool(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), QString::number(lingtide->processId())})
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                       .size() >= 2;
        },
        5000))
        << "the menu opens beside the bar";
    Key({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Right")});
    Key({QStringLiteral("Return")});

    const QString setupTitle = QStringLiteral("^Word Challenge$");
    QList<XServer::WindowId> setup = x.WaitForWindows(setupTitle, 8000);
    ASSERT_EQ(setup.size(), 1) << "the set-up window opens";
    EXPECT_TRUE(x.WaitForWindows(barTitle, 300).isEmpty()) << "the bar hides meanwhile";

    // LingtideLevel1 is preselected, 10 questions and 5 seconds are the defaults: Apply.
    ASSERT_TRUE(x.Activate(setup[0]));
    Key({QStringLiteral("Return")});
    const QList<XServer::WindowId> test =
        x.WaitForWindows(QStringLiteral("^Word Challenge - LingtideLevel1$"), 8000);
    ASSERT_EQ(test.size(), 1) << "the challenge window opens";
    ASSERT_TRUE(x.Activate(test[0]));
    Key({QStringLiteral("Return")}); // Start; no answer is chosen, so every question times out

    const QList<XServer::WindowId> score = x.WaitForWindows(QStringLiteral("^Information$"), 75000);
    ASSERT_EQ(score.size(), 1) << "the score is reported";
    ASSERT_TRUE(x.Activate(score[0]));
    Key({QStringLiteral("Return")});

    setup = x.WaitForWindows(setupTitle, 8000);
    ASSERT_EQ(setup.size(), 1) << "the set-up window is back for the next challenge";

    bool wellFormed = false;
    const QStringList records = Lines(Path("data/score.hst"), &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(records.size(), 1);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("LingtideLevel1#10#0#") + today + u'@'))
        << records[0].toStdString();

    // Every question was wrong: the challenge file holds the ten words, one line each, with the
    // vocabulary's own pinyin and explanation.
    const QStringList wrong = Lines(Path("data/LingtideLevel1.tst"), &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(wrong.size(), 10);
    TDictDB store(Path("data"), key);
    QStringList words, pinyins, explanations;
    ASSERT_TRUE(
        store.LoadWordLists(QStringLiteral("LingtideLevel1"), words, pinyins, explanations).Ok());
    QSet<QString> seen;
    for (const QString& line : wrong) {
        const QString word = line.section(u'#', 0, 0);
        const qsizetype at = words.indexOf(word);
        ASSERT_GE(at, 0) << line.toStdString();
        EXPECT_EQ(line, word + u'#' + pinyins[at] + u'#' + explanations[at]);
        seen.insert(word);
    }
    EXPECT_EQ(seen.size(), 10) << "ten different words";

    ASSERT_TRUE(x.Activate(setup[0]));
    Key({QStringLiteral("Escape")});
    EXPECT_EQ(x.WaitForWindows(barTitle, 8000).size(), 1) << "the bar is back";
    EXPECT_TRUE(x.WaitForWindows(setupTitle, 300).isEmpty());
    EXPECT_LT(clock.elapsed(), 90000);

    lingtide->terminate();
    EXPECT_TRUE(lingtide->waitForFinished(8000));
}

} // namespace
