// End-to-end tests of the vocabulary editor and the search: the real Lingtide in a temporary
// program folder on a private X display, driven through its menu with xdotool; what a table
// shows is read back through the clipboard (xclip).
#include "DictDB.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("mibako19970425");

class VocabularyToolsE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing =
            MissingProgram({QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                            QStringLiteral("xdotool"), QStringLiteral("xclip")});
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(x.Start()) << "Xvfb did not start";
        ASSERT_TRUE(x.StartWindowManager()) << "openbox did not start";
        ASSERT_TRUE(dir.isValid());
        version = QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        const QString stage = QStringLiteral(LINGTIDE_STAGE_DIR);
        for (const char* sub : {"data", "lang", "img", "help"})
            QDir().mkpath(Path(sub));
        for (const auto& [from, to] : {std::pair{QStringLiteral(LINGTIDE_BINARY), "Lingtide"},
                                       std::pair{QStringLiteral(QVL_BINARY), "qvl"}}) {
            ASSERT_TRUE(QFile::copy(from, Path(to)));
            QFile::setPermissions(Path(to), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QFile::copy(stage + QStringLiteral("/lang/English.lng"), Path("lang/English.lng"));
        for (const QString& image : QDir(stage + QStringLiteral("/img")).entryList(QDir::Files))
            QFile::copy(stage + QStringLiteral("/img/") + image, Path("img/") + image);

        // The bar starts on short explanations.
        EntryTable narrow;
        for (const char* word : {"你好", "谢谢", "银行"})
            narrow.append({QString(),
                           QString::fromUtf8(word),
                           QStringLiteral("pin"),
                           QStringLiteral("short"),
                           {}});
        ASSERT_TRUE(TDictDB(Path("data"), kKey).SaveEntryTable(Path("data/E2E.qvl"), narrow).Ok);

        QFile file(Path("data/config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[App]\nLangId=en\nVersion=%1\n"
                                  "[Opt]\nSkinIndex=0\nPlaySpeed=1500\nReplayCount=1\n"
                                  "[Init]\nDbName=E2E\nDBIndex=0\nPlayMode=0\nBookMark=\n"
                                  "[Vocab]\nCipherKey=%2\n")
                       .arg(version, kKey)
                       .toUtf8());
    }

    QString Path(const char* relative) const { return dir.path() + u'/' + QLatin1String(relative); }

    QProcess* Start() {
        processes.push_back(x.StartProgram(Path("Lingtide"), {}));
        EXPECT_EQ(processes.back()->state(), QProcess::Running);
        return processes.back().get();
    }

    XServer::WindowId WaitForBar() const {
        const QList<XServer::WindowId> bars =
            x.WaitForWindows(QStringLiteral("^Lingtide ") + version + u'$', 10000);
        return bars.size() == 1 ? bars[0] : 0;
    }

    XServer::WindowId WaitForWindow(const QString& title) const {
        const QList<XServer::WindowId> windows = x.WaitForWindows(title, 8000);
        if (windows.size() != 1)
            return 0;
        x.Activate(windows[0]);
        return windows[0];
    }

    bool Gone(const QString& title) const {
        return WaitFor([&] { return x.WaitForWindows(title, 100).isEmpty(); }, 5000);
    }

    int VisibleWindowsOf(const QProcess* process) const {
        return static_cast<int>(
            x.Tool(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(process->processId())})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .size());
    }

    int BarWidth(XServer::WindowId bar) const {
        const QString geometry = x.Tool(
            QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QString::number(bar)});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x")).match(geometry);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    void Keys(const QStringList& keys) const {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"),
                              QStringLiteral("50")};
        x.Tool(QStringLiteral("xdotool"), arguments + keys);
    }

    void Type(const QString& text) const {
        x.Tool(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
    }

    // Opens the Vocabulary submenu of the bar's menu (Help, Play, Display, Vocabulary) and
    // picks the item at that position (Select is 0) by keyboard.
    void VocabularyItem(QProcess* lingtide, XServer::WindowId bar, int position) const {
        const int before = VisibleWindowsOf(lingtide);
        x.Tool(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bar),
                QStringLiteral("60"), QStringLiteral("12"), QStringLiteral("click"),
                QStringLiteral("3")});
        ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before; }, 5000))
            << "the menu opens";
        x.Tool(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        Keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Down"), QStringLiteral("Right")});
        ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before + 1; }, 5000))
            << "the submenu opens";
        for (int i = 0; i < position; ++i)
            Keys({QStringLiteral("Down")});
        Keys({QStringLiteral("Return")});
    }

    QString Clipboard() const {
        return x.Tool(QStringLiteral("xclip"), {QStringLiteral("-selection"),
                                                QStringLiteral("clipboard"), QStringLiteral("-o")});
    }

    // Puts text on the clipboard; xclip stays in the background to hand it out.
    void SetClipboard(const QString& text) const {
        QProcess xclip;
        xclip.setProcessEnvironment(x.Environment());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"),
                                              QStringLiteral("clipboard"), QStringLiteral("-i")});
        ASSERT_TRUE(xclip.waitForStarted(5000));
        xclip.write(text.toUtf8());
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(5000));
    }

    // The text of a table cell after these keys moved to it (the table has the focus).
    QString CellAfter(const QStringList& keys) const {
        Keys(keys + QStringList{QStringLiteral("ctrl+c")});
        return Clipboard();
    }

    XServer x;
    QTemporaryDir dir;
    QString version;
    std::vector<Process> processes; // ended before the display goes
};

// Vocabulary > Make: three entries typed in, exported into data/, chosen, played.
TEST_F(VocabularyToolsE2ETest, AVocabularyBuiltByHandIsExportedChosenAndPlayed) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ASSERT_TRUE(WaitFor([&] { return BarWidth(bar) > 0; }, 5000));
    const int narrowWidth = BarWidth(bar);

    VocabularyItem(lingtide, bar, 2); // Select, Search, Make
    const QString editorTitle = QStringLiteral("^Make Your Own Vocabulary$");
    ASSERT_NE(WaitForWindow(editorTitle), 0u) << "the editor opens";
    // The word box has the focus. Each entry: word, Tab, pinyin, Tab, explanation, Tab to Add,
    // Enter; Add leaves the focus in the table, one Tab before the word box.
    const QString longText = QStringLiteral("a rather long explanation ").repeated(5);
    const QStringList words{QStringLiteral("alpha"), QStringLiteral("beta"),
                            QStringLiteral("gamma")};
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            Keys({QStringLiteral("Tab")});
        Type(words[i]);
        Keys({QStringLiteral("Tab")});
        Type(QStringLiteral("pin") + QString::number(i));
        Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
        Type(longText + QString::number(i));
        Keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    }

    // Export: from the table back to Export, the file named in the save dialog, Msg16 answered
    // OK (Cancel is its default), Msg17 closed.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Export")), 0u) << "the save dialog opens";
    Type(Path("data/Handmade"));
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Warning$")), 0u) << "Msg16 asks";
    Keys({QStringLiteral("Tab"), QStringLiteral("space")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Information$")), 0u) << "Msg17 reports";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(Gone(QStringLiteral("^Information$")));

    // qvl reads the file back: the three entries, in order, ".qvl" added by the dialog.
    QProcess qvl;
    qvl.setWorkingDirectory(dir.path());
    qvl.start(Path("qvl"), {QStringLiteral("dump"), Path("data/Handmade.qvl")});
    ASSERT_TRUE(qvl.waitForFinished(10000));
    EXPECT_EQ(qvl.exitCode(), 0) << qvl.readAllStandardError().toStdString();
    QStringList expected;
    for (qsizetype i = 0; i < words.size(); ++i)
        expected.append(words[i] + QStringLiteral("\tpin%1\t").arg(i) + longText +
                        QString::number(i));
    EXPECT_EQ(
        QString::fromUtf8(qvl.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        expected);

    // Escape closes the editor without a question (the rows are exported); the chooser then
    // lists Handmade between E2E and nothing else starting with "H".
    x.Activate(x.WaitForWindows(editorTitle, 1000).value(0));
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(Gone(editorTitle)) << "Escape closes the editor";
    VocabularyItem(lingtide, bar, 0);
    ASSERT_NE(WaitForWindow(QStringLiteral("^Choose Vocabulary$")), 0u);
    Keys({QStringLiteral("H"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return BarWidth(bar) > narrowWidth + 300; }, 8000))
        << "the bar plays the long explanations typed in; width " << narrowWidth << " -> "
        << BarWidth(bar);
}

// Vocabulary > Search: 白 in partial mode over the shipped vocabularies lists what the store
// finds, numbered across the vocabularies in the store's order.
TEST_F(VocabularyToolsE2ETest, SearchListsTheHitsOfAllVocabulariesNumberedAcrossThem) {
    const QString stage = QStringLiteral(LINGTIDE_STAGE_DIR);
    const QStringList shipped =
        QDir(stage + QStringLiteral("/data")).entryList({QStringLiteral("*.qvl")}, QDir::Files);
    ASSERT_GE(shipped.size(), 2);
    for (const QString& name : shipped)
        ASSERT_TRUE(QFile::copy(stage + QStringLiteral("/data/") + name, Path("data/") + name));
    TDictDB store(Path("data"), kKey);
    store.ListVocabularies();
    EntryTable hits;
    store.SearchWords(QStringLiteral("白"), false, hits);
    ASSERT_GE(hits.size(), 2);
    ASSERT_NE(hits.first().Vocabulary, hits.last().Vocabulary) << "hits in several vocabularies";

    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    VocabularyItem(lingtide, bar, 1); // Select, Search
    const XServer::WindowId search = WaitForWindow(QStringLiteral("^Search Vocabularies$"));
    ASSERT_NE(search, 0u) << "the search window opens";
    // The search box has the focus; partial match is chosen.
    SetClipboard(QStringLiteral("白"));
    Keys({QStringLiteral("ctrl+v"), QStringLiteral("Return")});

    // Into the table by a click on its first row; then the last row's number once all hits
    // are in, and the vocabularies of the first and the last row.
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(search),
            QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("click"),
            QStringLiteral("1")});
    const QString count = QString::number(hits.size());
    QString last;
    EXPECT_TRUE(WaitFor(
        [&] {
            last = CellAfter({QStringLiteral("ctrl+End"), QStringLiteral("Home")});
            return last == count;
        },
        20000))
        << "last row number " << last.toStdString() << ", expected " << count.toStdString();
    EXPECT_EQ(CellAfter({QStringLiteral("ctrl+End")}), hits.last().Vocabulary);
    EXPECT_EQ(CellAfter({QStringLiteral("ctrl+Home"), QStringLiteral("End")}),
              hits.first().Vocabulary);
    EXPECT_EQ(CellAfter({QStringLiteral("Home"), QStringLiteral("Right")}), hits.first().Word);
}

} // namespace
