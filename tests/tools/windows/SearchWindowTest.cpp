// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the search window's wiring: Start's checks, streamed hits, closing mid-search.
#include "SearchWindow.h"
#include "EntryTableModel.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "ScriptedDialogs.h"
#include "TextTools.h"
#include "ToolWindowsTestSupport.h"
#include "WaitFor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Runs a real SearchWindow over vocabulary files that the fixture saves in a test folder, with
// dialogs scripted so that no message waits for a person. A test puts text in the search box and
// starts the search by StartClick or a key press. The search goes on after StartClick returns, so
// a test waits for Searching() to turn false before it reads the hits from Model(). Files must be
// saved and then listed before a search is expected to find their entries.
class SearchWindowTest : public ::testing::Test {
protected:
    SearchWindowTest() : context(folder.Path()), bar(folder) {
        context.OpenConfigFile();
        context.OpenLanguageFile(QStringLiteral("en"));
        // Both vocabularies get the same rows, 白0 to 白2, so a hit count shows whether both were
        // searched: 白1 gives two hits, one from each, and "bai" gives all six.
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
        // Comes after the saves; each test that adds files of its own lists them again before it
        // opens the window.
        bar.store.ListVocabularies();
    }
    // Expected messages are looked up in the open language file, so the tests don't depend on
    // their wording.
    QString Text(const char* key) const {
        return context.LangText(QStringLiteral("Vocabulary"), QLatin1String(key));
    }

    // Members are built in the order of declaration: the folder must come first, because the
    // context and the bar are both constructed from it.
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
    // U+3000 is the wide blank of Chinese text. A text made of blanks alone counts as empty, so
    // Start shows Msg01 and clears the box.
    box->setText(QStringLiteral(" \u3000 "));
    search.StartClick();
    // Comparing the whole list also proves that no second message was shown.
    EXPECT_EQ(dialogs.Texts(), QStringList{Text("Msg01")});
    EXPECT_TRUE(box->text().isEmpty());

    // With characters in the text, the blank inside it is dropped and the cleaned text is written
    // back to the box.
    box->setText(QStringLiteral("白 1"));
    search.StartClick();
    EXPECT_EQ(box->text(), QStringLiteral("白1"));
    // Read as soon as StartClick returns, so the word box has to be filled without waiting for the
    // search to end.
    EXPECT_EQ(search.findChild<QLineEdit*>(QStringLiteral("WordBox"))->text(),
              QStringLiteral("白1"));
    ASSERT_TRUE(WaitFor([&] { return !search.Searching(); }));
    ASSERT_EQ(search.Model().rowCount(), 2);
    // Column 0 numbers the hits across vocabularies: the hit from b is the second row and shows 2,
    // not a new 1.
    EXPECT_EQ(search.Model().data(search.Model().index(1, 0), Qt::DisplayRole).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(search.Model().Row(1).Vocabulary, QStringLiteral("b"));
    EXPECT_EQ(search.StatusText(2),
              context.LangText(QStringLiteral("Common"), QStringLiteral("RecordCount")) +
                  QStringLiteral("2"));
}

TEST_F(SearchWindowTest, ClosingDuringASearchStopsIt) {
    for (int i = 0; i < 10; ++i) {
        // Ten files of 2000 matching rows make 20000 hits, enough work for the search to be still
        // running when the window closes.
        EntryTable rows(
            2000,
            {QString(), QStringLiteral("白"), QStringLiteral("bái"), QStringLiteral("white"), {}});
        bar.store.SaveEntryTable(folder.DataFolder() + QStringLiteral("/big%1.qvl").arg(i), rows);
    }
    bar.store.ListVocabularies();
    // On the heap, because WA_DeleteOnClose deletes the window; an object on the stack would be
    // destroyed twice.
    auto* search = new SearchWindow(bar, context, dialogs);
    search->setAttribute(Qt::WA_DeleteOnClose); // as the bar's registry does
    search->show();
    search->findChild<QLineEdit*>(QStringLiteral("SearchBox"))->setText(QStringLiteral("白"));
    search->StartClick();
    EXPECT_TRUE(search->Searching());
    // QPointer turns null when the window is destroyed, so the deletion can be checked without
    // touching freed memory.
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
    // The key goes to the combo box, not the search box, so Enter has to start the search from
    // there too.
    QTest::keyClick(mode, Qt::Key_Return);
    // Searching() is also false when no search ever started; the two rows, 白2 from a and from b,
    // prove that one ran.
    ASSERT_TRUE(WaitFor([&] { return !search->Searching() && search->Model().rowCount() == 2; }));

    QTest::keyClick(mode, Qt::Key_Escape);
    // Closing only posts the deletion, and no event loop runs here to carry it out, so the event
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// The third mode looks at pinyin (with or without tones and blanks) and meanings (whole words),
// never at the word; the blanks between a meaning's words stay.
TEST_F(SearchWindowTest, PinyinOrMeaningFindsReadingsAndWholeWords) {
    // Two entries store pinyin with tone marks and one with tone digits, so the searches below
    // meet both forms.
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
    // Blanks at the ends go and a run of blanks shrinks to one: "to  study" becomes "to study".
    // Pinyin may match by its beginning, so "xue" finds two words, but a meaning needs whole
    // words, so "ban" does not find "bank".
    const struct {
        const char* text;
        const char* shown; // the search box afterwards
        QStringList words;
    } cases[] = {
        {"xuexi", "xuexi", {QStringLiteral("学习")}},
        {" xué xí ", "xué xí", {QStringLiteral("学习")}},
        {"xue2xi2", "xue2xi2", {QStringLiteral("学习")}},
        {"xuéxí", "xuéxí", {QStringLiteral("学习")}},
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
    // The hits show pinyin as it is written, whatever form is stored, with the tones that the
    // results draw in colour; the stored text stays as it was.
    box->setText(QStringLiteral("xue"));
    search.StartClick();
    ASSERT_TRUE(WaitFor([&] { return !search.Searching(); }));
    const EntryTableModel& model = search.Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("xuéxí"));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("xuéxiào"));
    EXPECT_EQ(model.Row(1).Pinyin, QStringLiteral("xue2 xiao4"));
    // The word column has one tone for each character, the pinyin column one for each letter:
    // xuéxiào gives three 2s for xué and four 4s for xiào.
    EXPECT_EQ(model.data(model.index(0, 1), ToneRole).value<QList<int>>(), QList<int>({2, 2}));
    EXPECT_EQ(model.data(model.index(1, 2), ToneRole).value<QList<int>>(),
              QList<int>({2, 2, 2, 4, 4, 4, 4}));
    // Rendering the window makes the painting code run; the picture itself is not compared.
    search.grab(); // the results draw in colour

    // "bai" is every entry of a and b.
    box->setText(QStringLiteral("bai"));
    search.StartClick();
    ASSERT_TRUE(WaitFor([&] { return !search.Searching(); }));
    EXPECT_EQ(search.Model().rowCount(), 6);
}

// The default mode searches pinyin and meanings for Latin letters and words for characters; the
// word mode says what to try when Latin letters find nothing; a shipped list shows its display
// name and a hit is spoken with its own vocabulary's recording.
TEST_F(SearchWindowTest, DefaultModeFindsPinyinAndNamesVocabulariesAsTheChooserDoes) {
    bar.store.SaveEntryTable(folder.DataFolder() + QStringLiteral("/LingtideLevel1.qvl"),
                             {{QString(),
                               QStringLiteral("学习"),
                               QStringLiteral("xué xí"),
                               QStringLiteral("to study"),
                               {}}});
    bar.store.ListVocabularies();
    RecordingVoice voice;
    bar.voice = &voice;
    SearchWindow search(bar, context, dialogs);
    search.show();
    auto* mode = search.findChild<QComboBox*>(QStringLiteral("MatchMode"));
    auto* box = search.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    ASSERT_EQ(mode->currentIndex(), 0);
    // Runs one search to its end and returns the words found, in row order. It uses EXPECT_TRUE
    // because ASSERT_TRUE returns without a value, which a lambda returning a list can't do.
    const auto run = [&](const char* text) {
        box->setText(QString::fromUtf8(text));
        search.StartClick();
        EXPECT_TRUE(WaitFor([&] { return !search.Searching(); })) << text;
        QStringList words;
        for (const EntryRow& row : search.Model().Rows())
            words.append(row.Word);
        return words;
    };
    EXPECT_EQ(run("xuexi"), QStringList{QStringLiteral("学习")});
    EXPECT_EQ(run("xué xí"), QStringList{QStringLiteral("学习")});
    EXPECT_EQ(box->text(), QStringLiteral("xué xí")) << "blanks kept for pinyin";
    EXPECT_EQ(run("study"), QStringList{QStringLiteral("学习")});
    EXPECT_EQ(run("白1"), (QStringList{QStringLiteral("白1"), QStringLiteral("白1")}));
    // One character is enough to find a longer word in this mode.
    EXPECT_EQ(run("学"), QStringList{QStringLiteral("学习")});
    EXPECT_EQ(search.Model().data(search.Model().index(0, 4), Qt::DisplayRole).toString(),
              QStringLiteral("HSK 2.0, level 1"));
    // Making a row current fills the vocabulary box and chooses the entry that SpeakClick speaks.
    search.findChild<QTableView*>(QStringLiteral("ResultTable"))
        ->setCurrentIndex(search.Model().index(0, 1));
    EXPECT_EQ(search.findChild<QLineEdit*>(QStringLiteral("VocabularyBox"))->text(),
              QStringLiteral("HSK 2.0, level 1"));
    search.SpeakClick();
    // The recording is looked up by the vocabulary's file name, not by the display name checked
    // above.
    EXPECT_EQ(voice.Said, QStringList{QStringLiteral("of:LingtideLevel1:学习")});

    mode->setCurrentIndex(1); // whole words
    EXPECT_TRUE(run("xuexi").isEmpty());
    // The hint names the third mode by the text the combo box shows for it, so the two must agree.
    EXPECT_EQ(search.StatusText(1), FormatText(context.LangText(QStringLiteral("VocabularyFolder"),
                                                                QStringLiteral("LatinHint")),
                                               {mode->itemText(2)}));
}

// The match mode shows its whole texts in every language.
TEST_F(SearchWindowTest, TheMatchModeShowsItsWholeTextInEveryLanguage) {
    for (const char* code : {"EN", "JA", "AR", "ES", "KO", "FR", "DE", "RU"}) {
        // The language is opened before the window is built, and each language gets a new window,
        // so no width is left over from the one before.
        context.OpenLanguageFile(QString::fromLatin1(code));
        SearchWindow search(bar, context, dialogs);
        search.show();
        // Lets pending layout work finish before the width is read.
        QCoreApplication::processEvents();
        auto* mode = search.findChild<QComboBox*>(QStringLiteral("MatchMode"));
        for (int i = 0; i < mode->count(); ++i) {
            // Each entry is measured in the box's own font, not just the current one: a text 100
            // pixels wide needs a box of at least 120.
            const int needed = mode->fontMetrics().horizontalAdvance(mode->itemText(i));
            EXPECT_GE(mode->width(), needed + 20) << code << " " << qPrintable(mode->itemText(i));
        }
    }
}

// Enter on an empty search box: Msg01, and the keyboard goes to the word box.
TEST_F(SearchWindowTest, AnEmptySearchFromTheKeyboardFocusesTheWordBox) {
    SearchWindow search(bar, context, dialogs);
    search.show();
    auto* box = search.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialogs.Texts(), QStringList{Text("Msg01")});
    // focusWidget() gives the child that has the focus within this window, even if the window is
    // not the active one. The null check must stop the test, as the next line uses the pointer.
    ASSERT_NE(search.focusWidget(), nullptr);
    EXPECT_EQ(search.focusWidget()->objectName(), QStringLiteral("WordBox"));
}
