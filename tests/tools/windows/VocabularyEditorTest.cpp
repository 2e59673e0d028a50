// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the editor window's wiring: the commands, the status bar, Import and Export.
#include "VocabularyEditor.h"
#include "EntryTableModel.h"
#include "FindChild.h"
#include "ImportPreview.h"
#include "ImportRunner.h"
#include "LookupWindow.h"
#include "ProgramContext.h"
#include "ScriptedDialogs.h"
#include "TextTools.h"
#include "ToolWindowsTestSupport.h"
#include "WaitFor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class VocabularyEditorTest : public ::testing::Test {
protected:
    VocabularyEditorTest() : context(folder.Path()), bar(folder) {
        context.OpenConfigFile();
        context.OpenLanguageFile(QStringLiteral("en"));
        editor.show();
    }
    QString Text(const char* key) const {
        return context.LangText(QStringLiteral("Vocabulary"), QLatin1String(key));
    }
    void Type(const QString& word, const QString& pinyin, const QString& explanation) {
        editor.findChild<QLineEdit*>(QStringLiteral("WordBox"))->setText(word);
        editor.findChild<QLineEdit*>(QStringLiteral("PinyinBox"))->setText(pinyin);
        editor.findChild<QPlainTextEdit*>(QStringLiteral("ExplanationBox"))
            ->setPlainText(explanation);
    }
    // The export's report of a vocabulary now in the vocabulary folder.
    QString ExportedHere(const char* name) const {
        return FormatText(
            context.LangText(QStringLiteral("VocabularyFolder"), QStringLiteral("ExportedHere")),
            {QLatin1String(name)});
    }
    QString Vocab(const char* name) const {
        return folder.DataFolder() + QLatin1Char('/') + QLatin1String(name);
    }
    void AddWords(int count) {
        for (int i = 0; i < count; ++i) {
            Type(QStringLiteral("词%1").arg(i), QStringLiteral("cí"), QStringLiteral("word"));
            editor.AddClick();
        }
    }

    // Imports a word list or package: waits for the preview and presses its Add.
    ImportPreview* VisiblePreview() {
        for (ImportPreview* preview : editor.findChildren<ImportPreview*>()) {
            if (preview->isVisible())
                return preview;
        }
        return nullptr;
    }
    ImportPreview* OpenPreview(const QString& path) {
        editor.ImportFile(path);
        EXPECT_TRUE(WaitFor([&] { return VisiblePreview() && !editor.Importing(); }));
        return VisiblePreview();
    }
    void ImportThroughPreview(const QString& path) {
        ImportPreview* preview = OpenPreview(path);
        ASSERT_NE(preview, nullptr);
        preview->findChild<QPushButton*>(QStringLiteral("Add"))->click();
        ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    }

    TestProgramFolder folder;
    ProgramContext context;
    FakeBar bar;
    ScriptedDialogs dialogs;
    VocabularyEditor editor{bar, context, dialogs};
};
} // namespace

TEST_F(VocabularyEditorTest, EditingCommandsKeepNumbersStatusAndFlag) {
    Type(QStringLiteral("你 好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello"));
    editor.AddClick();
    EXPECT_EQ(editor.Model().Row(0).Word, QStringLiteral("你好"));
    EXPECT_EQ(editor.StatusText(1), Text("WordNo") + QStringLiteral("1"));
    EXPECT_EQ(editor.StatusText(2), Text("WordCount") + QStringLiteral("1"));
    EXPECT_TRUE(editor.Unsaved());
    AddWords(9);

    // Refusals in order, nothing changes.
    Type(QString(), QString(), QString());
    editor.AddClick();
    editor.SelectRow(-1);
    Type(QStringLiteral("新"), QStringLiteral("xīn"), QStringLiteral("new"));
    editor.InsertClick();
    editor.UpdateClick();
    EXPECT_EQ(dialogs.Texts(), (QStringList{Text("Msg12"), Text("Msg15"), Text("Msg20")}));
    EXPECT_EQ(editor.Model().rowCount(), 10);

    editor.SelectRow(3);
    editor.InsertClick();
    EXPECT_EQ(editor.Model().Row(3).Word, QStringLiteral("新"));
    EXPECT_EQ(editor.SelectedRows(), QList<int>{4});
    EXPECT_EQ(editor.StatusText(1), Text("WordNo") + QStringLiteral("4"));
    EXPECT_EQ(editor.Model().data(editor.Model().index(10, 0), Qt::DisplayRole).toString(),
              QStringLiteral("11"));

    Type(QStringLiteral("旧 词"), QStringLiteral("jiù cí"), QStringLiteral("old"));
    editor.UpdateClick();
    EXPECT_EQ(editor.Model().Row(4).Word, QStringLiteral("旧 词"));

    editor.SelectRow(0);
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.DeleteClick();
    EXPECT_EQ(editor.Model().rowCount(), 10);
    EXPECT_EQ(editor.StatusText(2), Text("WordCount") + QStringLiteral("10"));
}

TEST_F(VocabularyEditorTest, LocateWalksTheMatchesAndBracketsAreRefused) {
    AddWords(3);
    Type(QStringLiteral("词1"), QString(), QString());
    editor.LocateClick();
    EXPECT_EQ(editor.LastFoundRow(), 1);
    editor.LocateClick();
    EXPECT_EQ(editor.LastFoundRow(), -1);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg22"));

    auto* word = editor.findChild<QLineEdit*>(QStringLiteral("WordBox"));
    word->clear();
    QTest::keyClicks(word, QStringLiteral("a[b]"));
    EXPECT_EQ(word->text(), QStringLiteral("ab"));
    auto* pinyin = editor.findChild<QLineEdit*>(QStringLiteral("PinyinBox"));
    pinyin->clear();
    QTest::keyClicks(pinyin, QStringLiteral("[x]"));
    EXPECT_EQ(pinyin->text(), QStringLiteral("[x]"));
}

TEST_F(VocabularyEditorTest, ExportImportAndTheirFailures) {
    AddWords(3);
    // A new file: asked with Msg16, ".qvl" added, flag cleared.
    dialogs.Files.enqueue(Vocab("mine"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    ASSERT_TRUE(QFile::exists(Vocab("mine.qvl")));
    EXPECT_EQ(dialogs.Texts().mid(dialogs.Texts().size() - 2),
              (QStringList{Text("Msg16"), ExportedHere("mine")}));
    // Enter in the question about a new file exports; the replace question is a warning.
    EXPECT_EQ(dialogs.Messages[dialogs.Messages.size() - 2].BoxIcon, Dialogs::Icon::Question);
    EXPECT_FALSE(editor.Unsaved());

    editor.ImportFile(Vocab("mine.qvl"));
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    EXPECT_EQ(editor.Model().rowCount(), 3);
    EXPECT_EQ(editor.StatusText(2), Text("WordCount") + QStringLiteral("3"));

    // A failed write is reported and the flag stays.
    AddWords(1);
    dialogs.Files.enqueue(folder.Path() + QStringLiteral("missing/folder/x.qvl"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    EXPECT_TRUE(dialogs.Texts().last().startsWith(
        context.LangText(QStringLiteral("Common"), QStringLiteral("ErrorMsg"))));
    EXPECT_TRUE(editor.Unsaved());

    // Replacing the imported file keeps a backup; without the backup nothing is overwritten.
    const QByteArray before = folder.Read(QStringLiteral("data/mine.qvl"));
    QDir().mkpath(Vocab("mine.bak/blocker"));
    dialogs.Files.enqueue(Vocab("mine.qvl"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    // The imported file is the name proposed; before the first import, a vocabulary of the
    // vocabulary folder.
    ASSERT_EQ(dialogs.Proposed.size(), 3);
    EXPECT_EQ(QDir::fromNativeSeparators(dialogs.Proposed.last()), Vocab("mine.qvl"));
    EXPECT_EQ(QDir::fromNativeSeparators(dialogs.Proposed.first()), Vocab("Vocabulary.qvl"))
        << qPrintable(dialogs.Proposed.first());
    EXPECT_EQ(folder.Read(QStringLiteral("data/mine.qvl")), before);
    EXPECT_TRUE(editor.Unsaved());
    QDir(Vocab("mine.bak")).removeRecursively();
    bar.inPlay = QStringLiteral("mine");
    dialogs.Files.enqueue(Vocab("mine.qvl"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    EXPECT_EQ(dialogs.Texts().last(), ExportedHere("mine"));
    EXPECT_EQ(folder.Read(QStringLiteral("data/mine.bak")), before);
    EXPECT_EQ(bar.reloaded, QStringList{QStringLiteral("mine")});

    // A tab-separated list: written and read back, bad lines reported.
    dialogs.Files.enqueue(Vocab("list.tsv"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    folder.Write(QStringLiteral("data/list.tsv"),
                 folder.Read(QStringLiteral("data/list.tsv")) + "broken line\n");
    ImportThroughPreview(Vocab("list.tsv"));
    EXPECT_EQ(editor.Model().rowCount(), 4);
    EXPECT_TRUE(
        dialogs.Texts().last().startsWith(FormatText(Text("Msg24"), {1}) + QStringLiteral("\n\n")))
        << dialogs.Texts().last().toStdString();

    // A damaged vocabulary keeps the rows read and says so.
    folder.Write(QStringLiteral("data/bad.qvl"),
                 folder.Read(QStringLiteral("data/mine.qvl")) + QByteArray("!\0\r\0\n\0", 6));
    editor.ImportFile(Vocab("bad.qvl"));
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    EXPECT_EQ(editor.Model().rowCount(), 4);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg25"));
}

// An imported word list is exported into the vocabulary folder under its own name, listed at
// once, its recordings beside it; saved elsewhere, the user is told where and may add it too.
TEST_F(VocabularyEditorTest, ExportGoesIntoTheVocabularyFolderWithItsRecordings) {
    RecordingVoice voice;
    bar.voice = &voice;
    QTemporaryDir away;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(away.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("My-Words.tsv", "银行\tyín háng\tbank [sound:yinhang.mp3]\n学习\txué xí\tto study\n");
    write("yinhang.mp3", "ID3 yinhang");
    ImportThroughPreview(away.filePath(QStringLiteral("My-Words.tsv")));
    ASSERT_EQ(editor.Model().rowCount(), 2);
    const auto number = [&](int row) {
        return editor.Model().data(editor.Model().index(row, 0), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(number(0), QStringLiteral("1 \u266A")); // the row with a recording is marked
    EXPECT_EQ(number(1), QStringLiteral("2"));
    Type(QStringLiteral("银行"), QStringLiteral("yín háng"), QStringLiteral("bank"));
    editor.SpeakClick();
    ASSERT_EQ(voice.Said.size(), 1);
    EXPECT_TRUE(voice.Said[0].startsWith(QStringLiteral("recording:")));
    EXPECT_TRUE(voice.Said[0].endsWith(QStringLiteral("/yinhang.mp3:银行")));

    dialogs.Files.enqueue(Vocab("My Words.qvl"));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    editor.ExportClick();
    EXPECT_EQ(QDir::fromNativeSeparators(dialogs.Proposed.last()), Vocab("My Words.qvl"));
    EXPECT_EQ(dialogs.Texts().last(), ExportedHere("My Words"));
    EXPECT_TRUE(bar.store.VocabularyNames.contains(QStringLiteral("My Words")));
    EXPECT_EQ(folder.Read(QStringLiteral("data/My Words.media/yinhang.mp3")), "ID3 yinhang");
    EXPECT_EQ(folder.Read(QStringLiteral("data/My Words.media/index.tsv")), "银行\tyinhang.mp3\n");

    dialogs.Files.enqueue(away.filePath(QStringLiteral("Elsewhere.qvl")));
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    dialogs.Actions.enqueue(true);
    editor.ExportClick();
    const QString folderText = QStringLiteral("VocabularyFolder");
    EXPECT_EQ(dialogs.ActionTexts.last(), context.LangText(folderText, QStringLiteral("AddThere")));
    EXPECT_TRUE(dialogs.Texts()[dialogs.Texts().size() - 2].contains(
        QDir::toNativeSeparators(away.filePath(QStringLiteral("Elsewhere.qvl")))));
    EXPECT_EQ(dialogs.Texts().last(),
              FormatText(context.LangText(folderText, QStringLiteral("Added")),
                         {QStringLiteral("Elsewhere")}));
    EXPECT_TRUE(QFile::exists(away.filePath(QStringLiteral("Elsewhere.qvl"))));
    EXPECT_TRUE(QFile::exists(Vocab("Elsewhere.qvl")));
    EXPECT_EQ(folder.Read(QStringLiteral("data/Elsewhere.media/yinhang.mp3")), "ID3 yinhang");
    EXPECT_TRUE(bar.store.VocabularyNames.contains(QStringLiteral("Elsewhere")));
}

TEST_F(VocabularyEditorTest, ClosingWithChangesAsks) {
    AddWords(1);
    QCloseEvent refused;
    QApplication::sendEvent(&editor, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg11"));
}

TEST_F(VocabularyEditorTest, KeysEnterAddsOrImportsEscapeClosesAndUnsavedRowsAreAskedFor) {
    auto* word = editor.findChild<QLineEdit*>(QStringLiteral("WordBox"));
    auto* pinyin = editor.findChild<QLineEdit*>(QStringLiteral("PinyinBox"));
    Type(QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello"));
    QTest::keyClick(word, Qt::Key_Return);
    Type(QStringLiteral("谢谢"), QStringLiteral("xiè xie"), QStringLiteral("thanks"));
    QTest::keyClick(pinyin, Qt::Key_Enter);
    ASSERT_EQ(editor.Model().rowCount(), 2);
    EXPECT_EQ(editor.Model().Row(1).Word, QStringLiteral("谢谢"));

    // Enter in the path box runs Import: rows not exported make it ask first (Cancel: no file
    // dialog), then the file dialog opens.
    auto* path = editor.findChild<QLineEdit*>(QStringLiteral("PathBox"));
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg26"));
    EXPECT_TRUE(dialogs.FileCaptions.isEmpty());
    dialogs.Answers.enqueue(Dialogs::Answer::Ok);
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(dialogs.FileCaptions, QStringList{Text("Import")});
    // Vocabularies, word lists, deck packages and all files are offered.
    EXPECT_EQ(dialogs.OpenFilters.value(0).split(QStringLiteral(";;")),
              (QStringList{Text("FileType"), Text("TextFileType"), Text("DeckFileType"),
                           Text("AllFileType")}));
    EXPECT_EQ(editor.Model().rowCount(), 2);

    // Escape from a box: the unsaved rows make it ask; Cancel keeps the window.
    QTest::keyClick(word, Qt::Key_Escape);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg11"));
    EXPECT_TRUE(editor.isVisible());
    // From the table too, which would take Escape for a letter to search for.
    const qsizetype asked = dialogs.Messages.size();
    QTest::keyClick(editor.findChild<QTableView*>(), Qt::Key_Escape);
    EXPECT_EQ(dialogs.Messages.size(), asked + 1);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg11"));
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(VocabularyEditorTest, PreviewShowsGuessesTakesChoicesAndMarksFilledCells) {
    // GB18030 bytes: refused as UTF-8 until the user picks the encoding.
    folder.Write(QStringLiteral("data/words.txt"), "\xC4\xE3\xBA\xC3\tni3hao3\n\xC8\xCB\n");
    ImportPreview* preview = OpenPreview(Vocab("words.txt"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Sample().Rows.size(), 0);
    EXPECT_EQ(preview->Sample().Problems.Count, 2);
    preview->findChild<QComboBox*>(QStringLiteral("EncodingBox"))->setCurrentIndex(1);
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    auto* table = preview->findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("nǐ hǎo"));
    EXPECT_FALSE(table->item(0, 1)->data(Qt::UserRole).toBool());
    EXPECT_TRUE(table->item(0, 2)->data(Qt::UserRole).toBool()); // meaning from the dictionary
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("人"));
    EXPECT_TRUE(table->item(1, 1)->data(Qt::UserRole).toBool());
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("person; people"));

    // No pinyin column: the pinyin of every row comes from the dictionary.
    preview->findChild<QComboBox*>(QStringLiteral("PinyinColumnBox"))->setCurrentIndex(0);
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    EXPECT_TRUE(table->item(0, 1)->data(Qt::UserRole).toBool());
    preview->findChild<QPushButton*>(QStringLiteral("Add"))->click();
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    ASSERT_EQ(editor.Model().rowCount(), 2);
    EXPECT_EQ(editor.Model().Row(0).Word, QStringLiteral("你好"));
    EXPECT_EQ(editor.Model().Row(0).Explanation, QStringLiteral("hello; hi"));

    // A binary file is refused whole and the table stays.
    folder.Write(QStringLiteral("data/bin.txt"), QByteArray(4096, '\x01'));
    editor.ImportFile(Vocab("bin.txt"));
    ASSERT_TRUE(WaitFor([&] { return !editor.Importing(); }));
    EXPECT_EQ(VisiblePreview(), nullptr);
    EXPECT_EQ(dialogs.Texts().last(), Text("Msg27"));
    EXPECT_EQ(editor.Model().rowCount(), 2);
}

// A sample held on a latch (a named pipe nobody writes yet): after a second a progress window
// with Cancel shows; its Cancel, and closing the editor, return at once; what the held worker
// reads later never arrives.
TEST_F(VocabularyEditorTest, ASlowSampleOffersCancelAndClosingNeverWaits) {
    const QString fifo = Vocab("held.tsv");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    editor.ImportFile(fifo);
    QProgressDialog* waiting = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        waiting = editor.findChild<QProgressDialog*>(QStringLiteral("SampleProgress"));
        return waiting && waiting->isVisible();
    }));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // Cancel by key
    QCoreApplication::sendEvent(waiting, &escape);
    EXPECT_FALSE(editor.Importing());
    EXPECT_EQ(VisiblePreview(), nullptr);
    // The preview deletes itself (deleteLater, delivered here outside an event loop).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.findChildren<ImportPreview*>().isEmpty());
    editor.ImportFile(fifo); // held again, then the editor closes
    EXPECT_TRUE(editor.close());
    EXPECT_FALSE(editor.Importing());
    // Each held open goes on when a writer comes; the workers then read to the pipe's end.
    EXPECT_TRUE(WaitFor([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            EXPECT_GT(::write(fd, "\xE4\xBD\xA0\tni\thi\n", 10), 0);
            ::close(fd);
        }
        return ImportRunner::WorkersAlive() == 0;
    }));
    EXPECT_EQ(VisiblePreview(), nullptr);
    EXPECT_EQ(editor.Model().rowCount(), 0);
}

// The lookup's Add through the real editor: one row, with the reading's pinyin in its column and
// only the meanings in the explanation.
TEST_F(VocabularyEditorTest, TheLookupsAddAppendsOneWholeRow) {
    class Host final : public LookupHost {
    public:
        explicit Host(VocabularyStore& s) : store(s) {}
        Voice* SharedVoice() override { return nullptr; }
        void PausePlay() override {}
        void ResumePlay() override {}
        VocabularyStore& Store() override { return store; }
        VocabularyStore& store;
    } host(bar.store);
    Type(QStringLiteral("银行"), QString(), QString());
    LookupWindow lookup(host, context, dialogs, nullptr, &editor);
    lookup.show();
    lookup.Start();
    ASSERT_TRUE(
        WaitFor([&] { return !Child<QPlainTextEdit>(&lookup, "Memo1")->toPlainText().isEmpty(); }));
    lookup.AddBtnClick();
    ASSERT_EQ(editor.Model().rowCount(), 1);
    EXPECT_EQ(editor.Model().Row(0).Word, QStringLiteral("银行"));
    EXPECT_EQ(editor.Model().Row(0).Pinyin, QStringLiteral("yínháng"));
    EXPECT_EQ(editor.Model().Row(0).Explanation, QStringLiteral("bank; measure word: 家, 个"));
    EXPECT_TRUE(editor.Unsaved());

    // Add and Replace fill the input boxes too, so that an Update or Insert that follows uses
    // the looked-up values.
    const auto expectBoxes = [&](const char* after) {
        EXPECT_EQ(Child<QLineEdit>(&editor, "WordBox")->text(), QStringLiteral("银行")) << after;
        EXPECT_EQ(Child<QLineEdit>(&editor, "PinyinBox")->text(), QStringLiteral("yínháng"))
            << after;
        EXPECT_EQ(Child<QPlainTextEdit>(&editor, "ExplanationBox")->toPlainText(),
                  QStringLiteral("bank; measure word: 家, 个"))
            << after;
    };
    expectBoxes("Add");
    Child<QLineEdit>(&editor, "PinyinBox")->clear();
    Child<QPlainTextEdit>(&editor, "ExplanationBox")->clear();
    lookup.ReplaceBtnClick();
    ASSERT_EQ(editor.Model().rowCount(), 1);
    expectBoxes("Replace");
}

// Enter with a box left empty: the refusal hands the keyboard to that box.
TEST_F(VocabularyEditorTest, ARefusalFromTheKeyboardFocusesTheBoxAtFault) {
    struct Case {
        const char* word;
        const char* pinyin;
        const char* pressedIn;
        const char* focused;
    };
    for (const Case& c :
         {Case{"", "nǐ", "PinyinBox", "WordBox"}, Case{"abc", "", "WordBox", "PinyinBox"},
          Case{"abc", "x", "WordBox", "ExplanationBox"}}) {
        Type(QString::fromUtf8(c.word), QString::fromUtf8(c.pinyin), QString());
        auto* from = Child<QLineEdit>(&editor, c.pressedIn);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        ASSERT_NE(editor.focusWidget(), nullptr);
        EXPECT_EQ(editor.focusWidget()->objectName(), QLatin1String(c.focused)) << c.focused;
    }
    EXPECT_EQ(dialogs.Texts(), (QStringList{Text("Msg12"), Text("Msg13"), Text("Msg14")}));
}
