// Tests of the search window's wiring: Start's checks, streamed hits, closing mid-search.
#include "SearchWindow.h"
#include "EntryTableModel.h"
#include "ProgramContext.h"
#include "ScriptedDialogs.h"
#include "ToolWindowsTestSupport.h"
#include "WaitFor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class SearchWindowTest : public ::testing::Test {
protected:
    SearchWindowTest() : context(folder.Path()), bar(folder) {
        context.OpenConfigFile();
        context.OpenLanguageFile(QStringLiteral("en"));
        for (const char* name : {"a", "b"}) {
            EntryTable rows;
            for (int i = 0; i < 3; ++i)
                rows.append({QString(),
                             QStringLiteral("白%1").arg(i),
                             QStringLiteral("bái"),
                             QStringLiteral("white"),
                             {}});
            bar.store.SaveEntryTable(folder.DataFolder() + QLatin1Char('/') + QLatin1String(name) +
                                         QStringLiteral(".qvl"),
                                     rows);
        }
        bar.store.ListVocabularies();
    }
    QString Text(const char* key) const {
        return context.LangText(QStringLiteral("Vocabulary"), QLatin1String(key));
    }

    TestProgramFolder folder;
    ProgramContext context;
    FakeBar bar;
    ScriptedDialogs dialogs;
};
} // namespace

TEST_F(SearchWindowTest, StartChecksTheTextAndListsHitsAcrossVocabularies) {
    SearchWindow search(bar, context, dialogs);
    search.show();
    auto* box = search.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    box->setText(QStringLiteral(" \u3000 "));
    search.StartClick();
    EXPECT_EQ(dialogs.Texts(), QStringList{Text("Msg01")});
    EXPECT_TRUE(box->text().isEmpty());

    box->setText(QStringLiteral("白 1"));
    search.StartClick();
    EXPECT_EQ(box->text(), QStringLiteral("白1"));
    EXPECT_EQ(search.findChild<QLineEdit*>(QStringLiteral("WordBox"))->text(),
              QStringLiteral("白1"));
    ASSERT_TRUE(WaitFor([&] { return !search.Searching(); }));
    ASSERT_EQ(search.Model().rowCount(), 2);
    EXPECT_EQ(search.Model().data(search.Model().index(1, 0), Qt::DisplayRole).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(search.Model().Row(1).Vocabulary, QStringLiteral("b"));
    EXPECT_EQ(search.StatusText(2),
              context.LangText(QStringLiteral("Common"), QStringLiteral("RecordCount")) +
                  QStringLiteral("2"));
}

TEST_F(SearchWindowTest, ClosingDuringASearchStopsIt) {
    for (int i = 0; i < 10; ++i) {
        EntryTable rows(
            2000,
            {QString(), QStringLiteral("白"), QStringLiteral("bái"), QStringLiteral("white"), {}});
        bar.store.SaveEntryTable(folder.DataFolder() + QStringLiteral("/big%1.qvl").arg(i), rows);
    }
    bar.store.ListVocabularies();
    auto* search = new SearchWindow(bar, context, dialogs);
    search->setAttribute(Qt::WA_DeleteOnClose); // as the bar's registry does
    search->show();
    search->findChild<QLineEdit*>(QStringLiteral("SearchBox"))->setText(QStringLiteral("白"));
    search->StartClick();
    EXPECT_TRUE(search->Searching());
    QPointer<SearchWindow> gone(search);
    search->close();
    // The window is deleted once the event loop gets to it; its worker must end first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(SearchWindowTest, EnterOnTheMatchModeStartsAndEscapeCloses) {
    auto* search = new SearchWindow(bar, context, dialogs);
    search->setAttribute(Qt::WA_DeleteOnClose); // as the bar's registry does
    QPointer<SearchWindow> gone(search);
    search->show();
    search->findChild<QLineEdit*>(QStringLiteral("SearchBox"))->setText(QStringLiteral("白2"));
    auto* mode = search->findChild<QComboBox*>(QStringLiteral("MatchMode"));
    QTest::keyClick(mode, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !search->Searching() && search->Model().rowCount() == 2; }));

    QTest::keyClick(mode, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// The third mode looks at pinyin (with or without tones and blanks) and meanings (whole words),
// never at the word; the blanks between a meaning's words stay.
TEST_F(SearchWindowTest, PinyinOrMeaningFindsReadingsAndWholeWords) {
    bar.store.SaveEntryTable(folder.DataFolder() + QStringLiteral("/c.qvl"),
                             {{QString(),
                               QStringLiteral("学习"),
                               QStringLiteral("xué xí"),
                               QStringLiteral("to learn; to study"),
                               {}},
                              {QString(),
                               QStringLiteral("银行"),
                               QStringLiteral("yín háng"),
                               QStringLiteral("bank"),
                               {}},
                              {QString(),
                               QStringLiteral("学校"),
                               QStringLiteral("xue2 xiao4"),
                               QStringLiteral("school"),
                               {}}});
    bar.store.ListVocabularies();
    SearchWindow search(bar, context, dialogs);
    search.show();
    auto* mode = search.findChild<QComboBox*>(QStringLiteral("MatchMode"));
    ASSERT_EQ(mode->count(), 3);
    EXPECT_EQ(mode->itemText(2), QStringLiteral("Pinyin or meaning"));
    mode->setCurrentIndex(2);
    auto* box = search.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    const struct {
        const char* text;
        const char* shown; // the search box afterwards
        QStringList words;
    } cases[] = {
        {"xuexi", "xuexi", {QStringLiteral("学习")}},
        {" xué xí ", "xué xí", {QStringLiteral("学习")}},
        {"xue2xi2", "xue2xi2", {QStringLiteral("学习")}},
        {"xue", "xue", {QStringLiteral("学习"), QStringLiteral("学校")}},
        {"to  study", "to study", {QStringLiteral("学习")}},
        {"BANK", "BANK", {QStringLiteral("银行")}},
        {"ban", "ban", {}},
        {"学习", "学习", {}},
    };
    for (const auto& c : cases) {
        box->setText(QString::fromUtf8(c.text));
        search.StartClick();
        ASSERT_TRUE(WaitFor([&] { return !search.Searching(); })) << c.text;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.text;
        QStringList words;
        for (const EntryRow& row : search.Model().Rows())
            words.append(row.Word);
        EXPECT_EQ(words, c.words) << c.text;
    }
    // "bai" is every entry of a and b.
    box->setText(QStringLiteral("bai"));
    search.StartClick();
    ASSERT_TRUE(WaitFor([&] { return !search.Searching(); }));
    EXPECT_EQ(search.Model().rowCount(), 6);
}

// Enter on an empty search box: Msg01, and the keyboard goes to the word box.
TEST_F(SearchWindowTest, AnEmptySearchFromTheKeyboardFocusesTheWordBox) {
    SearchWindow search(bar, context, dialogs);
    search.show();
    auto* box = search.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialogs.Texts(), QStringList{Text("Msg01")});
    ASSERT_NE(search.focusWidget(), nullptr);
    EXPECT_EQ(search.focusWidget()->objectName(), QStringLiteral("WordBox"));
}
