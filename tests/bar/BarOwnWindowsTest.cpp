// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the wiring of the vocabulary chooser, the word list and the bookmark editor, with
// recording stand-ins for the bar.
#include "BookmarkEditor.h"
#include "FindChild.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "VocabularyChooser.h"
#include "VocabularyStore.h"
#include "WordListRows.h"
#include "WordListWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One object plays all three hosts, so each window under test can be handed the same bar. Queries
// answer from public fields that a test sets beforehand; calls that would move or reload a real
// bar are recorded in chosen, jumps and edited, for the test to compare afterwards.
class FakeBar : public ChooserHost, public WordListHost, public BookmarkHost {
public:
    // The store and the bookmark path both lie in the same test folder, so a file a test writes
    // there is the one the windows open.
    explicit FakeBar(const TestProgramFolder& folder)
        : store(folder.DataFolder(), TestProgramFolder::Key()),
          path(folder.File(QStringLiteral("data/lingtide.bm"))) {}
    QString VocabularyInPlay() const override { return inPlay; }
    // Notes the name and reports a default result without touching inPlay; a test that needs
    // another list in play sets that field itself.
    LoadResult ChooseVocabulary(const QString& name) override {
        chosen << name;
        return {};
    }
    VocabularyStore& Store() override { return store; }
    const QStringList& WordsInPlay() const override { return words; }
    const QStringList& ExplanationsInPlay() const override { return explanations; }
    const QStringList& PinyinsInPlay() const override { return pinyins; }
    int ShownIndex() const override { return shown; }
    void JumpTo(int index) override { jumps << index; }
    QString BookmarkPath() const override { return path; }
    void BookmarksEdited() override { ++edited; }

    VocabularyStore store;
    QString path;
    QString inPlay;
    QStringList chosen;
    QStringList words;
    QStringList explanations;
    QStringList pinyins;
    // Positions are zero-based, so -1 matches no row until a test sets a real one.
    int shown = -1;
    QList<int> jumps;
    int edited = 0;
};

// Holds a program folder on disk with a small language file and three vocabularies, plus the bar
// and dialogs the windows are given. A test changes the folder or the bar's fields first and then
// builds its window.
class BarOwnWindowsTest : public ::testing::Test {
protected:
    // The language file has to be on disk before OpenLanguageFile runs, since the expected titles
    // and messages come from its texts.
    BarOwnWindowsTest() : context(folder.Path()) {
        folder.Write(
            QStringLiteral("lang/English.lng"),
            "[Common]\r\nOK=OK\r\nCancel=Cancel\r\nClose=Close\r\nVocabulary=Voc&abulary\r\n"
            "UnreadableLines=%d unreadable in %s\r\n"
            "[Vocabulary]\r\nChooseWin=Choose\r\n[Play]\r\nWordListWin=Words - \r\n"
            "JumpTo=Jump to\r\n[Bookmark]\r\nMsg01=end after start\r\nMsg02=select one\r\n"
            "Msg03=delete?\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        // Two of the names differ only in letter case, which the exact-match test relies on. They
        // need a file system that keeps such names apart; otherwise there would be two files and
        // not three. The files are empty because here just their names matter.
        for (const char* name : {"HSK-1", "hsk-1", "Level2"})
            folder.Write(QStringLiteral("data/") + QLatin1String(name) + QStringLiteral(".qvl"),
                         QByteArray());
        bar = std::make_unique<FakeBar>(folder);
    }

    // Returns the raw bytes, so a comparison also covers the byte order mark and the CRLF line
    // ends.
    QByteArray BookmarkBytes() const { return folder.Read(QStringLiteral("data/lingtide.bm")); }

    // The order of these members matters: context is initialised from folder.Path(), so folder
    // must be declared first. Destruction runs the other way, so the bar and the context go before
    // the folder.
    TestProgramFolder folder;
    ProgramContext context;
    std::unique_ptr<FakeBar> bar;
    ScriptedDialogs dialogs;
};

// sendEvent delivers the key directly to the given widget, whatever has the focus, and returns
// once it is handled, so the next line can check the effect. It doesn't take ownership, which is
// why the event can live on the stack.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The name in play is preselected only when it matches exactly, letter case included; OK
// passes the selection on, trimmed, and closes.
TEST_F(BarOwnWindowsTest, ChooserPreselectsTheExactNameAndChoosesTheSelection) {
    // The selected values rely on the box listing HSK-1, hsk-1 and Level2 in that order. "Hsk-1"
    // equals none of them by letter case, so it leaves -1, just as an unknown name does.
    const struct {
        const char* inPlay;
        int selected;
    } cases[] = {{"hsk-1", 1}, {"HSK-1", 0}, {"Hsk-1", -1}, {"Gone", -1}};
    for (const auto& c : cases) {
        bar->inPlay = QLatin1String(c.inPlay);
        // A new chooser for each case keeps the selection of the previous case from passing for a
        // preselection.
        VocabularyChooser chooser(*bar, context, nullptr);
        chooser.Refresh();
        EXPECT_EQ(Child<QComboBox>(&chooser, "ComboBox1")->count(), 3);
        EXPECT_EQ(Child<QComboBox>(&chooser, "ComboBox1")->currentIndex(), c.selected) << c.inPlay;
    }
    VocabularyChooser chooser(*bar, context, nullptr);
    chooser.Refresh();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Choose"));
    // The buddy is what makes the label's mnemonic, the & in "Voc&abulary", move the focus to the
    // box.
    EXPECT_EQ(Child<QLabel>(&chooser, "Label1")->buddy(), Child<QComboBox>(&chooser, "ComboBox1"));
    EXPECT_TRUE(Child<QPushButton>(&chooser, "OkBtn")->isDefault());
    chooser.show();
    // The loop left "Gone" in play, so nothing is preselected and Level2 at index 2 can only come
    // from this call.
    Child<QComboBox>(&chooser, "ComboBox1")->setCurrentIndex(2);
    Child<QPushButton>(&chooser, "OkBtn")->click();
    EXPECT_EQ(bar->chosen, QStringList({QStringLiteral("Level2")}));
    EXPECT_FALSE(chooser.isVisible());

    // Cancel and Escape change nothing.
    chooser.Refresh();
    chooser.show();
    PressKey(&chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    // The one entry is the Level2 chosen with OK above; Escape has added none.
    EXPECT_EQ(bar->chosen.size(), 1);
}

// A row is the one-based number, the word, the pinyin in brackets with its spaces taken out, and
// the explanation after two dashes. The second word has no pinyin and so gets no brackets at all.
TEST(WordListRows, NumberedRowsReadBackAsPositions) {
    const QStringList rows = WordListRows(
        {QStringLiteral("你好"), QStringLiteral("银行")}, {QStringLiteral("nǐ hǎo"), QString()},
        {QStringLiteral("hello"), QStringLiteral("bank: a place")});
    EXPECT_EQ(rows, QStringList({QStringLiteral("1: 你好 [nǐhǎo]--hello"),
                                 QStringLiteral("2: 银行--bank: a place")}));
    // The number before the colon is turned back into a zero-based position, so "2: ..." gives 1.
    // Text without a number gives nothing, and so does 0, which would otherwise become -1.
    EXPECT_EQ(WordListRowIndex(rows[1]), 1);
    EXPECT_EQ(WordListRowIndex(u"x: y"), std::nullopt);
    EXPECT_EQ(WordListRowIndex(u"0: y"), std::nullopt);
    // The colours of row 1's word and pinyin, nothing before them.
    const QList<int> tones = {0, 0, 0, 3, 3, 0, 0, 3, 3, 3, 3, 3};
    EXPECT_EQ(WordListRowTones(0, QStringLiteral("你好"), QStringLiteral("nǐ hǎo")), tones);
    // Position 9 is shown as "10: ", four characters and not three, so the prefix grows with the
    // number. With the two characters of the word that makes six entries, all 0 because there is
    // no pinyin to take a tone from.
    EXPECT_EQ(WordListRowTones(9, QStringLiteral("银行"), QString()),
              QList<int>({0, 0, 0, 0, 0, 0}));
}

// The rows are numbered; Jump by button or double-click moves the bar and keeps the list open;
// typing a number selects the first row starting with it.
TEST_F(BarOwnWindowsTest, WordListJumpsToTheSelectedRow) {
    bar->inPlay = QStringLiteral("Level2");
    for (int i = 1; i <= 30; ++i) {
        bar->words << QStringLiteral("字%1").arg(i);
        bar->explanations << QStringLiteral("meaning %1").arg(i);
    }
    // Only the first word gets a pinyin, so this list is far shorter than the words; the other 29
    // rows must still be built.
    bar->pinyins << QStringLiteral("zì");
    bar->shown = 24; // the bar is on the 25th word
    WordListWindow list(*bar, context, nullptr);
    // Fill takes the words, the name and the shown position from the bar, so these are set before
    // it.
    list.Fill();
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Words - Level2"));
    QAbstractItemModel* rows = Child<QListView>(&list, "ListBox1")->model();
    EXPECT_EQ(rows->rowCount(), 30);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("1: 字1 [zì]--meaning 1"));
    // The word the bar is on is current and bold; no other row is.
    EXPECT_EQ(Child<QListView>(&list, "ListBox1")->currentIndex().row(), 24);
    EXPECT_TRUE(rows->index(24, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(rows->index(23, 0).data(Qt::FontRole).value<QFont>().bold());
    // Clears the current row that Fill had set; otherwise the first click on Jump would go to
    // position 24.
    Child<QListView>(&list, "ListBox1")->setCurrentIndex(QModelIndex());

    Child<QPushButton>(&list, "JumpBtn")->click(); // nothing selected: nothing happens
    EXPECT_TRUE(bar->jumps.isEmpty());

    Child<QListView>(&list, "ListBox1")
        ->setCurrentIndex(Child<QListView>(&list, "ListBox1")->model()->index(0, 0));
    Child<QPushButton>(&list, "JumpBtn")->click();
    // The two digits are typed without a pause, so the view joins them into one search for "17"
    // and stops at the row numbered 17, position 16.
    QTest::keyClicks(Child<QListView>(&list, "ListBox1"), QStringLiteral("17"));
    EXPECT_EQ(Child<QListView>(&list, "ListBox1")->currentIndex().row(), 16);
    // The rectangle is taken after the typing, because moving to a row further down can scroll the
    // list.
    const QModelIndex row17 = Child<QListView>(&list, "ListBox1")->currentIndex();
    const QPoint centre = Child<QListView>(&list, "ListBox1")->visualRect(row17).center();
    // The view reports a double-click only on the row that was pressed before, so a press comes
    // first. Both go to the viewport, which receives the mouse events of an item view and whose
    // coordinates visualRect uses.
    QTest::mousePress(Child<QListView>(&list, "ListBox1")->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(Child<QListView>(&list, "ListBox1")->viewport(), Qt::LeftButton, {}, centre);
    // 0 comes from the button and 16 from the double-click; typing the number selected a row
    // without moving the bar.
    EXPECT_EQ(bar->jumps, QList<int>({0, 16}));
    EXPECT_TRUE(list.isVisible());
}

// Edit fills the panel from the selected row; OK checks the stretch and changes only that line,
// keeping a line added meanwhile; Delete asks first.
TEST_F(BarOwnWindowsTest, BookmarkEditorEditsAndDeletesOneLine) {
    // Written without a byte order mark; the expected bytes further down begin with one, since
    // saving adds it.
    folder.Write(QStringLiteral("data/lingtide.bm"), "HSK-1/3-20\r\nLevel2/1-40\r\n");
    BookmarkEditor editor(*bar, dialogs, context, nullptr);
    editor.Refresh();
    // isVisible is true for a child only while its window is shown, so the checks on the panel
    // need the editor on screen.
    editor.show();
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->count(), 2);
    EXPECT_FALSE(Child<QGroupBox>(&editor, "BMGroupBox")->isVisible());
    EXPECT_EQ(Child<QLabel>(&editor, "StartLabel")->buddy(),
              Child<QSpinBox>(&editor, "StartSpinEdit"));
    EXPECT_EQ(Child<QLabel>(&editor, "EndLabel")->buddy(), Child<QSpinBox>(&editor, "EndSpinEdit"));
    EXPECT_EQ(Child<QSpinBox>(&editor, "StartSpinEdit")->maximum(), 99999);
    EXPECT_EQ(Child<QSpinBox>(&editor, "EndSpinEdit")->singleStep(), 10);

    // Without a selected row both buttons give the same message and go no further, hence two equal
    // texts.
    Child<QPushButton>(&editor, "EditBtn")->click(); // nothing selected
    Child<QPushButton>(&editor, "DeleteBtn")->click();
    EXPECT_EQ(dialogs.Texts(),
              QStringList({QStringLiteral("select one"), QStringLiteral("select one")}));

    Child<QListWidget>(&editor, "BMListBox")->setCurrentRow(0);
    Child<QPushButton>(&editor, "EditBtn")->click();
    ASSERT_TRUE(Child<QGroupBox>(&editor, "BMGroupBox")->isVisible());
    // The list is locked while the panel is open, so the selection can't move away from the line
    // being edited.
    EXPECT_FALSE(Child<QListWidget>(&editor, "BMListBox")->isEnabled());
    // The row "HSK-1/3-20" is split into the name, the start and the end. The name can't be typed
    // over; an edit changes the stretch alone.
    EXPECT_EQ(Child<QLineEdit>(&editor, "VolEdit")->text(), QStringLiteral("HSK-1"));
    EXPECT_TRUE(Child<QLineEdit>(&editor, "VolEdit")->isReadOnly());
    EXPECT_EQ(Child<QSpinBox>(&editor, "StartSpinEdit")->value(), 3);
    EXPECT_EQ(Child<QSpinBox>(&editor, "EndSpinEdit")->value(), 20);

    // The bar's Add wrote a line while the panel was open.
    folder.Write(QStringLiteral("data/lingtide.bm"),
                 "\xEF\xBB\xBFHSK-1/3-20\r\nLevel2/1-40\r\nLevel2/7-40\r\n");
    // Start and end are both 20, which is refused because the end must be greater than the start.
    // The panel stays open with the values, and 21 is the smallest end that passes.
    Child<QSpinBox>(&editor, "StartSpinEdit")->setValue(20);
    Child<QSpinBox>(&editor, "EndSpinEdit")->setValue(20);
    Child<QPushButton>(&editor, "OkBtn")->click();
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("end after start"));
    EXPECT_TRUE(Child<QGroupBox>(&editor, "BMGroupBox")->isVisible());
    Child<QSpinBox>(&editor, "EndSpinEdit")->setValue(21);
    Child<QPushButton>(&editor, "OkBtn")->click();
    EXPECT_FALSE(Child<QGroupBox>(&editor, "BMGroupBox")->isVisible());
    // The edit was applied to the file as it stood when OK was clicked, not to the two lines read
    // by Refresh. Writing back those two would have lost Level2/7-40.
    EXPECT_EQ(BookmarkBytes(),
              QByteArray("\xEF\xBB\xBFHSK-1/20-21\r\nLevel2/1-40\r\nLevel2/7-40\r\n"));
    EXPECT_EQ(bar->edited, 1);
    // The list is filled again after the save, so the line added meanwhile now shows as well.
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->count(), 3);

    // Escape closes the panel, not the window.
    Child<QListWidget>(&editor, "BMListBox")->setCurrentRow(1);
    Child<QPushButton>(&editor, "EditBtn")->click();
    PressKey(&editor, Qt::Key_Escape);
    EXPECT_FALSE(Child<QGroupBox>(&editor, "BMGroupBox")->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(Child<QListWidget>(&editor, "BMListBox")->isEnabled());

    Child<QListWidget>(&editor, "BMListBox")->setCurrentRow(1);
    // No answer is queued, so the scripted question counts as refused.
    Child<QPushButton>(&editor, "DeleteBtn")->click(); // Cancel: nothing changes
    EXPECT_EQ(dialogs.Messages.last().BoxIcon, Dialogs::Icon::Warning);
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->count(), 3);
    // Row 1 is still current after the refusal, so this one queued Ok lets the second click delete
    // Level2/1-40.
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    Child<QPushButton>(&editor, "DeleteBtn")->click();
    EXPECT_EQ(BookmarkBytes(), QByteArray("\xEF\xBB\xBFHSK-1/20-21\r\nLevel2/7-40\r\n"));
    // One notice for the edit and one for the deletion; the refused stretch, the Escape and the
    // cancelled deletion gave none.
    EXPECT_EQ(bar->edited, 2);
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->count(), 2);
}

// A line that is not text is named, cannot be chosen, and outlives a Delete.
TEST_F(BarOwnWindowsTest, BookmarkEditorNamesLinesThatAreNotTextAndKeepsThem) {
    // The byte 0xFF never occurs in UTF-8, so this line can't be decoded. The length counts the
    // two bytes, the seven of "old/1-2" and the line end: 2 + 7 + 2 = 11.
    const QByteArray bad("\xFF\xFEold/1-2\r\n", 11);
    folder.Write(QStringLiteral("data/lingtide.bm"), "A/1-5\r\n" + bad + "B/2-9\r\n");
    BookmarkEditor editor(*bar, dialogs, context, nullptr);
    editor.Refresh();
    ASSERT_EQ(Child<QListWidget>(&editor, "BMListBox")->count(), 3);
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->item(1)->text(), QStringLiteral("B/2-9"));
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->item(2)->text(),
              QStringLiteral("1 unreadable in lingtide.bm"));
    // Without this flag the notice can't be selected, which keeps Edit and Delete from being aimed
    // at it.
    EXPECT_FALSE(Child<QListWidget>(&editor, "BMListBox")->item(2)->flags() & Qt::ItemIsSelectable);

    Child<QListWidget>(&editor, "BMListBox")->setCurrentRow(0);
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    Child<QPushButton>(&editor, "DeleteBtn")->click();
    // The bad line comes back byte for byte, between the new byte order mark and the untouched B
    // line.
    EXPECT_EQ(BookmarkBytes(), "\xEF\xBB\xBF" + bad + "B/2-9\r\n");
}

} // namespace

// The chooser, the word list and the bookmark editor show a shipped list by its HSK label and
// counts in the language's plural; the bookmark file keeps the file name.
TEST_F(BarOwnWindowsTest, WindowsShowTheDisplayNameAndFilesKeepTheFileName) {
    folder.Write(QStringLiteral("lang/English.lng"),
                 "[Common]\r\nOK=OK\r\nCancel=Cancel\r\nClose=Close\r\nVocabulary=Vocabulary\r\n"
                 "[Vocabulary]\r\nChooseWin=Choose\r\nHskLevel=HSK %s, level %s\r\n"
                 "[Play]\r\nWordListWin=Words - \r\nJumpTo=Jump to\r\n"
                 "[Counts]\r\nRule=one-other\r\nWordsOne=%d word\r\nWordsOther=%d words\r\n"
                 "Labelled=%s (%s)\r\n");
    // The fixture has already opened the earlier file, so the new texts and the plural rule count
    // only after opening it again.
    context.OpenLanguageFile(QStringLiteral("en"));
    // Saves a vocabulary with the given number of rows under a file name. ASSERT_TRUE returns from
    // the lambda alone, so a failed save is reported but the test runs on.
    const auto save = [&](const QString& name, int entries) {
        EntryTable rows;
        for (int i = 0; i < entries; ++i)
            rows.append({QString(),
                         QStringLiteral("字%1").arg(i),
                         QStringLiteral("zì"),
                         QStringLiteral("character"),
                         {}});
        ASSERT_TRUE(bar->store.SaveEntryTable(bar->store.PathOf(name), rows).Ok);
    };
    // One row and two rows pick the two plural forms, "1 word" and "2 words". The fixture's three
    // empty lists are still in the folder, so the checks below look at the first label and search
    // for the other.
    save(QStringLiteral("apple"), 1);
    save(QStringLiteral("LingtideLevel1"), 2);

    VocabularyChooser chooser(*bar, context, nullptr);
    chooser.Refresh();
    auto* box = Child<QComboBox>(&chooser, "ComboBox1");
    QStringList labels;
    for (int i = 0; i < box->count(); ++i)
        labels << box->itemText(i);
    EXPECT_EQ(labels.first(), QStringLiteral("HSK 2.0, level 1 (2 words)"));
    EXPECT_TRUE(labels.contains(QStringLiteral("apple (1 word)")));
    // The item shows the label but carries the file name as its data, so a choice can still be
    // traced to the file.
    EXPECT_EQ(box->itemData(0).toString(), QStringLiteral("LingtideLevel1"));

    // The bar holds the file name; the title turns it into the label and leaves out the count.
    bar->inPlay = QStringLiteral("LingtideLevel1");
    WordListWindow list(*bar, context, nullptr);
    list.Fill();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Words - HSK 2.0, level 1"));

    folder.Write(QStringLiteral("data/lingtide.bm"), "LingtideLevel1/3-20\r\n");
    BookmarkEditor editor(*bar, dialogs, context, nullptr);
    editor.Refresh();
    editor.show();
    EXPECT_EQ(Child<QListWidget>(&editor, "BMListBox")->item(0)->text(),
              QStringLiteral("HSK 2.0, level 1/3-20"));
    Child<QListWidget>(&editor, "BMListBox")->setCurrentRow(0);
    Child<QPushButton>(&editor, "EditBtn")->click();
    EXPECT_EQ(Child<QLineEdit>(&editor, "VolEdit")->text(), QStringLiteral("HSK 2.0, level 1"));
    Child<QSpinBox>(&editor, "EndSpinEdit")->setValue(30);
    Child<QPushButton>(&editor, "OkBtn")->click();
    // The editor showed "HSK 2.0, level 1" throughout, yet the saved line has the file name.
    // Writing the label would leave a bookmark that no longer names its vocabulary.
    EXPECT_EQ(BookmarkBytes(), QByteArray("\xEF\xBB\xBFLingtideLevel1/3-30\r\n"));
}
