// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the vocabulary editor and the search: the real Lingtide in a temporary
// program folder on a private X display, driven through its menu with xdotool; what a table
// shows is read back through the clipboard (xclip).
#include "DeckFixture.h"
#include "LingtideE2E.h"
#include "VocabularyNames.h"

#include <QDir>
#include <QFile>

namespace {

class VocabularyToolsE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override { return {QStringLiteral("xclip")}; }

    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVL_BINARY), Path("qvl")));
        QFile::setPermissions(Path("qvl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The bar starts on short explanations.
        SaveVocabulary(
            QStringLiteral("E2E"),
            {{"你好", "pin", "short"}, {"谢谢", "pin", "short"}, {"银行", "pin", "short"}});
    }

    bool Gone(const QString& title) const {
        return WaitFor([&] { return x.WaitForWindows(title, 100).isEmpty(); }, 5000);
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
};

// Vocabulary > Make: three entries typed in, exported into data/, chosen, played.
TEST_F(VocabularyToolsE2ETest, AVocabularyBuiltByHandIsExportedChosenAndPlayed) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > 0; }, 5000));
    const int narrowWidth = WidthOf(bar);

    ChooseItem(lingtide, bar, "Menu403"); // Vocabulary > Make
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
    // with Enter (OK is its default for a new file), Msg17 closed.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Export")), 0u) << "the save dialog opens";
    Type(Path("data/Handmade"));
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Warning$")), 0u) << "Msg16 asks";
    Keys({QStringLiteral("Return")});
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
    ChooseItem(lingtide, bar, "Menu401"); // Vocabulary > Select
    ASSERT_NE(WaitForWindow(QStringLiteral("^Choose Vocabulary$")), 0u);
    Keys({QStringLiteral("H"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > narrowWidth + 300; }, 8000))
        << "the bar plays the long explanations typed in; width " << narrowWidth << " -> "
        << WidthOf(bar);
}

// Import of a flashcard deck package: the preview's guess taken with Enter, the rows exported
// into data/, chosen and played.
TEST_F(VocabularyToolsE2ETest, ADeckPackageIsImportedExportedChosenAndPlayed) {
    using namespace deckfixture;
    const QString longText = QStringLiteral("a rather long meaning from a deck ").repeated(4);
    const QByteArray collection = Collection(
        Path("collection.db"), true,
        {{1, QStringLiteral("Default")}, {10, QStringLiteral("Mandarin")}},
        {QStringLiteral("Hanzi"), QStringLiteral("Pinyin"), QStringLiteral("English")},
        {{10, {QStringLiteral("学习"), QStringLiteral("xue2xi2"), longText + QStringLiteral("1")}},
         {10,
          {QStringLiteral("朋友[朋友]"), QStringLiteral("péng you"),
           longText + QStringLiteral("2[sound:pengyou.mp3]")}}});
    QFile package(Path("Mandarin.apkg"));
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.write(
        Zip(Path("package.zip"), {{QStringLiteral("collection.anki21b"), Zstd(collection)},
                                  {QStringLiteral("media"), QByteArray("{}")}}));
    package.close();

    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > 0; }, 5000));
    const int narrowWidth = WidthOf(bar);

    ChooseItem(lingtide, bar, "Menu403"); // Make
    const QString editorTitle = QStringLiteral("^Make Your Own Vocabulary$");
    ASSERT_NE(WaitForWindow(editorTitle), 0u) << "the editor opens";
    // From the word box back past the table, Close and Export to Import.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Import")), 0u) << "the open dialog opens";
    Type(Path("Mandarin.apkg"));
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Import preview$"), 10000), 0u) << "the preview opens";
    Keys({QStringLiteral("Return")}); // Add rows
    ASSERT_TRUE(Gone(QStringLiteral("^Import preview$")));
    // The note's sound is not in the package: the import says so.
    ASSERT_NE(WaitForWindow(QStringLiteral("^Information$")), 0u) << "the refused sound is told";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(Gone(QStringLiteral("^Information$")));

    // Back on Import: Tab to Export, the file named, Msg16 answered with Enter, the report closed.
    x.Activate(x.WaitForWindows(editorTitle, 1000).value(0));
    Keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Export")), 0u) << "the save dialog opens";
    Type(Path("data/Mandarin"));
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Warning$")), 0u) << "Msg16 asks";
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Information$")), 0u) << "Msg17 reports";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(Gone(QStringLiteral("^Information$")));

    QProcess qvl;
    qvl.setWorkingDirectory(dir.path());
    qvl.start(Path("qvl"), {QStringLiteral("dump"), Path("data/Mandarin.qvl")});
    ASSERT_TRUE(qvl.waitForFinished(10000));
    EXPECT_EQ(qvl.exitCode(), 0) << qvl.readAllStandardError().toStdString();
    EXPECT_EQ(
        QString::fromUtf8(qvl.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("学习\txué xí\t") + longText + QStringLiteral("1"),
                     QStringLiteral("朋友\tpéng you\t") + longText + QStringLiteral("2")}));

    x.Activate(x.WaitForWindows(editorTitle, 1000).value(0));
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(Gone(editorTitle)) << "Escape closes the editor";
    ChooseItem(lingtide, bar, "Menu401"); // Select
    ASSERT_NE(WaitForWindow(QStringLiteral("^Choose Vocabulary$")), 0u);
    Keys({QStringLiteral("M"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > narrowWidth + 300; }, 8000))
        << "the bar plays the imported meanings; width " << narrowWidth << " -> " << WidthOf(bar);
}

// An installed copy (bin/ and share/lingtide/, the user's files below XDG_DATA_HOME): a word
// list imported, Export taken as proposed (the per-user vocabulary folder, the list's name),
// Choose Vocabulary lists it at once and the bar plays it.
TEST_F(VocabularyToolsE2ETest, AWordListExportedAsProposedIsChosenAndPlayedWhenInstalled) {
    const QString share = Path("inst/share/lingtide");
    ASSERT_TRUE(QDir().mkpath(Path("inst/bin")) && QDir().mkpath(share));
    for (const char* sub : {"lang", "img", "help", "data"}) {
        QDir().mkpath(share + u'/' + QLatin1String(sub));
        const QString from = Path(sub);
        for (const QString& file : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(
                QFile::copy(from + u'/' + file, share + u'/' + QLatin1String(sub) + u'/' + file));
    }
    ASSERT_TRUE(QFile::copy(Path("Lingtide"), Path("inst/bin/Lingtide")));
    QFile::setPermissions(Path("inst/bin/Lingtide"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString userData = Path("xdg/lingtide");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Path("xdg").toUtf8());
    const QString longText = QStringLiteral("a rather long meaning from a word list ").repeated(4);
    QFile list(Path("My Words.tsv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((QStringLiteral("学习\txué xí\t") + longText +
                QStringLiteral("1\n朋友\tpéng you\t") + longText + QStringLiteral("2\n"))
                   .toUtf8());
    list.close();

    processes.push_back(x.StartProgram(Path("inst/bin/Lingtide"), {}));
    QProcess* lingtide = processes.back().get();
    if (oldXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldXdg);
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > 0; }, 5000));
    const int narrowWidth = WidthOf(bar);

    ChooseItem(lingtide, bar, "Menu403"); // Make
    const QString editorTitle = QStringLiteral("^Make Your Own Vocabulary$");
    ASSERT_NE(WaitForWindow(editorTitle), 0u) << "the editor opens";
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Import")), 0u) << "the open dialog opens";
    Type(Path("My Words.tsv"));
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Import preview$"), 10000), 0u) << "the preview opens";
    Keys({QStringLiteral("Return")}); // Add rows
    ASSERT_TRUE(Gone(QStringLiteral("^Import preview$")));

    // Export: the proposal taken with Enter, Msg16 answered, the report closed.
    x.Activate(x.WaitForWindows(editorTitle, 1000).value(0));
    Keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Export")), 0u) << "the save dialog opens";
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Warning$")), 0u) << "Msg16 asks";
    Keys({QStringLiteral("Return")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Information$")), 0u) << "the export reports";
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(Gone(QStringLiteral("^Information$")));
    EXPECT_TRUE(QFile::exists(userData + QStringLiteral("/My Words.qvl")))
        << "written into the per-user vocabulary folder";
    EXPECT_FALSE(QFile::exists(share + QStringLiteral("/data/My Words.qvl")));

    x.Activate(x.WaitForWindows(editorTitle, 1000).value(0));
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(Gone(editorTitle)) << "Escape closes the editor";
    ChooseItem(lingtide, bar, "Menu401"); // Choose Vocabulary
    ASSERT_NE(WaitForWindow(QStringLiteral("^Choose Vocabulary$")), 0u);
    Keys({QStringLiteral("M"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > narrowWidth + 300; }, 8000))
        << "the bar plays the exported list; width " << narrowWidth << " -> " << WidthOf(bar);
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
    VocabularyStore store(Path("data"), Key());
    store.ListVocabularies();
    EntryTable hits;
    store.SearchWords(QStringLiteral("白"), false, hits);
    ASSERT_GE(hits.size(), 2);
    ASSERT_NE(hits.first().Vocabulary, hits.last().Vocabulary) << "hits in several vocabularies";

    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu402"); // Vocabulary > Search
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
    // The vocabularies by the names the chooser shows.
    const QString levels =
        IniFile(Path("lang/English.lng"))
            .ReadString(QStringLiteral("Vocabulary"), QStringLiteral("HskLevel"));
    EXPECT_EQ(CellAfter({QStringLiteral("ctrl+End")}),
              VocabularyDisplayName(hits.last().Vocabulary, levels));
    EXPECT_EQ(CellAfter({QStringLiteral("ctrl+Home"), QStringLiteral("End")}),
              VocabularyDisplayName(hits.first().Vocabulary, levels));
    EXPECT_EQ(CellAfter({QStringLiteral("Home"), QStringLiteral("Right")}), hits.first().Word);
}

} // namespace
