// End-to-end tests of the language tool windows: the real Lingtide in a temporary program folder
// on a private X display, driven from outside with xdotool.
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

class LookupE2ETest : public ::testing::Test {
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

    void Keys(std::initializer_list<const char*> keys) const {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"),
                              QStringLiteral("50")};
        for (const char* key : keys)
            arguments.append(QLatin1String(key));
        x.Tool(QStringLiteral("xdotool"), arguments);
    }

    // Opens the bar's menu and picks an item of Tools (the item before Exit) by its position
    // among the enabled items.
    void OpenToolsItem(XServer::WindowId bar, QProcess* lingtide, int downs) {
        x.Tool(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bar),
                QStringLiteral("60"), QStringLiteral("12"), QStringLiteral("click"),
                QStringLiteral("3")});
        ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) >= 2; }, 5000));
        Keys({"Up", "Up", "Right"});
        for (int i = 0; i < downs; ++i)
            Keys({"Down"});
        Keys({"Return"});
    }

    // Types a path into the file dialog that has just opened and accepts it.
    void ChooseFile(const QString& titlePattern, const QString& path) {
        const QList<XServer::WindowId> dialogs = x.WaitForWindows(titlePattern, 8000);
        ASSERT_EQ(dialogs.size(), 1) << titlePattern.toStdString();
        x.Activate(dialogs[0]);
        x.Tool(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path});
        Keys({"Return"});
        ASSERT_TRUE(WaitFor([&] { return x.WaitForWindows(titlePattern, 100).isEmpty(); }, 5000));
    }
};

// Tools > Convert Chinese Script: a file opened, converted and saved, all from the keyboard.
TEST_F(LookupE2ETest, ConversionTurnsSimplifiedIntoTraditional) {
    const QString in = Path("in.txt");
    const QString out = Path("out.txt");
    QFile source(in);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("汉语");
    source.write(QByteArray("\xFF\xFE") +
                 QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    source.close();

    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    OpenToolsItem(bars[0], lingtide, 1); // after Word Challenge
    const QList<XServer::WindowId> windows =
        x.WaitForWindows(QStringLiteral("^Convert Chinese Script$"), 8000);
    ASSERT_EQ(windows.size(), 1);
    x.Activate(windows[0]);

    // The source box has the focus: Tab five times reaches Open.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    ChooseFile(QStringLiteral("^Open"), in);
    x.Activate(windows[0]);
    // From Open back to Convert, then on to Save.
    Keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space", "Tab", "Tab", "Tab",
          "space"});
    ChooseFile(QStringLiteral("^Save"), out);

    QByteArray saved;
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(out);
            saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return !saved.isEmpty();
        },
        5000));
    const QString expected = QStringLiteral("漢語\r\n");
    EXPECT_EQ(saved,
              QByteArray("\xFF\xFE") +
                  QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2));
    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
