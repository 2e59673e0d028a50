// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lookup window's wiring, offscreen: the offline source, web sources against a test
// server serving fixture pages, Add and Replace into an editor, Speak, and closing.
#include "LookupWindow.h"
#include "EditorRows.h"
#include "FindChild.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "TestHttpServer.h"
#include "ToneColours.h"
#include "ToolsWindowHost.h"
#include "WaitFor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives empty bytes and no failure of its own; it would show up later
// as missing text in the window.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(LINGTIDE_FIXTURE_DIR "/lookup/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The editor's table as a list of rows.
class FakeEditor final : public EditorRows {
public:
    // The defaulted comparison lets whole rows, and lists of them, be checked with one EXPECT_EQ.
    struct Row {
        QString Word, Pinyin, Definition;
        bool operator==(const Row&) const = default;
    };
    // Words are listed in row order with repeats kept, so a position in this list is also the row
    // number that ReplaceRow takes.
    QStringList Words() const override {
        QStringList words;
        for (const Row& row : rows)
            words << row.Word;
        return words;
    }
    void AppendRow(const QString& word, const QString& pinyin, const QString& def) override {
        rows.append({word, pinyin, def});
    }
    // The word itself stays as it is. The row must be an existing index, since it is used without
    // a check.
    void ReplaceRow(int row, const QString& pinyin, const QString& def) override {
        rows[row].Pinyin = pinyin;
        rows[row].Definition = def;
    }
    // The word is returned as stored, outer blanks included, so trimming it is up to the window.
    QString CurrentWord() const override { return current; }

    QList<Row> rows;
    QString current;
};

// The window's widgets, found by name.
struct LookupWidgets {
    explicit LookupWidgets(const QWidget& w)
        : WordLabel(Child<QLabel>(&w, "WordLabel")), WordEdit(Child<QLineEdit>(&w, "WordEdit")),
          LookupBtn(Child<QPushButton>(&w, "LookupBtn")),
          DictComboBox(Child<QComboBox>(&w, "DictComboBox")), Image1(Child<QLabel>(&w, "Image1")),
          Memo1(Child<QPlainTextEdit>(&w, "Memo1")), Memo2(Child<QPlainTextEdit>(&w, "Memo2")),
          AddBtn(Child<QPushButton>(&w, "AddBtn")),
          ReplaceBtn(Child<QPushButton>(&w, "ReplaceBtn")),
          SpeakBtn(Child<QPushButton>(&w, "SpeakBtn")),
          CloseBtn(Child<QPushButton>(&w, "CloseBtn")) {}
    QLabel* WordLabel;
    QLineEdit* WordEdit;
    QPushButton* LookupBtn;
    QComboBox* DictComboBox;
    QLabel* Image1;
    QPlainTextEdit *Memo1, *Memo2;
    QPushButton *AddBtn, *ReplaceBtn, *SpeakBtn, *CloseBtn;
};

class LookupWindowTest : public ::testing::Test {
protected:
    LookupWindowTest() {
        speech.VoiceList = {
            {QStringLiteral("zh"), QStringLiteral("Chinese"), QStringLiteral("cmn")}};
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(QStringLiteral("en"));
        context->LangId = QStringLiteral("en");
        context->InfoCaption = QStringLiteral("Info");
        context->WarnCaption = QStringLiteral("Warning");
        host = std::make_unique<RecordingHost>(speech, *context);
    }
    // Sets [Lookup] key to the test server's address (with path, when given).
    void Address(const char* key, const QString& address) {
        SetConfigText(*context, QStringLiteral("Lookup"), QLatin1String(key), address);
    }
    LookupWindow& Open(EditorRows* editor = nullptr) {
        window = std::make_unique<LookupWindow>(*host, *context, dialogs, nullptr, editor);
        window->show();
        ui = std::make_unique<LookupWidgets>(*window);
        return *window;
    }
    void LookUp(const QString& word) {
        ui->WordEdit->setText(word);
        ui->LookupBtn->click();
    }

    TestProgramFolder folder;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<LookupWindow> window;
    std::unique_ptr<LookupWidgets> ui;
};

TEST_F(LookupWindowTest, WithoutWebAddressesTheOfflineSourceAnswersAndSpeaks) {
    LookupWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dictionary Lookup"));
    EXPECT_EQ(ui->LookupBtn->text(), QStringLiteral("Look Up"));
    EXPECT_EQ(ui->WordLabel->buddy(), ui->WordEdit);
    EXPECT_FALSE(ui->AddBtn->isVisible());
    EXPECT_FALSE(ui->ReplaceBtn->isVisible());
    ASSERT_EQ(ui->DictComboBox->count(), 4);
    EXPECT_EQ(w.Source(), LookupSource::Offline);
    EXPECT_EQ(ui->DictComboBox->currentText(), QStringLiteral("CC-CEDICT (offline)"));
    EXPECT_TRUE(ui->DictComboBox->itemText(0).endsWith(QStringLiteral("(not set up)")));
    EXPECT_FALSE(ui->DictComboBox->itemIcon(0).isNull());

    // Typed pinyin offers the words it reads as; Look Up takes the first of them.
    QTest::keyClicks(ui->WordEdit, QStringLiteral("yinh"));
    const QCompleter* completer = ui->WordEdit->completer();
    ASSERT_NE(completer, nullptr);
    ASSERT_GE(completer->model()->rowCount(), 3);
    EXPECT_EQ(completer->model()->index(0, 0).data().toString(), QStringLiteral("银行 yínháng"));
    EXPECT_EQ(completer->model()->index(0, 0).data(Qt::UserRole).toString(),
              QStringLiteral("银行"));
    QTest::keyClicks(ui->WordEdit, QStringLiteral("ang2"));
    ui->LookupBtn->click();
    EXPECT_EQ(ui->WordEdit->text(), QStringLiteral("银行"));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("yínháng: bank; measure word: 家, 个"));
    EXPECT_TRUE(ui->Memo2->toPlainText().startsWith(QStringLiteral("1.银行家 yínhángjiā\n")));
    // The reading in the colour of its second tones, the meaning in the box's own.
    const QList<QTextLayout::FormatRange> formats =
        ui->Memo1->document()->firstBlock().layout()->formats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 7);
    EXPECT_EQ(formats[0].format.foreground().color(),
              SchemeToneColour(ToneScheme::RedGreenBluePurple, 2));
    // No bank name among the first three examples.
    EXPECT_EQ(w.ExampleSentences().mid(0, 3),
              (QStringList{QStringLiteral("银行家"), QStringLiteral("银行卡"),
                           QStringLiteral("投资银行")}));
    // The definition box shows every reading without scrolling, also when they wrap.
    EXPECT_GE(ui->Memo1->height(), 4 * ui->Memo1->fontMetrics().lineSpacing());
    LookUp(QStringLiteral("着"));
    EXPECT_EQ(ui->Memo1->toPlainText().count(QLatin1Char('\n')), 3);
    QApplication::processEvents();
    EXPECT_EQ(ui->Memo1->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(ui->Memo2->height(), 4 * ui->Memo2->fontMetrics().lineSpacing());
    LookUp(QStringLiteral("银行"));
    EXPECT_TRUE(ui->LookupBtn->isEnabled());
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    ui->SpeakBtn->click();
    ASSERT_TRUE(WaitFor([&] { return speech.Spoken.size() == w.ExampleSentences().size(); }));
    EXPECT_EQ(speech.Spoken, w.ExampleSentences());
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("Pause")});

    // A word the dictionary lacks: the not-found texts, and Speak says nothing.
    LookUp(QStringLiteral("没有这个词"));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("No definition was found."));
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("No example sentences were found."));
    const qsizetype spoken = speech.Spoken.size();
    ui->SpeakBtn->click();
    EXPECT_EQ(speech.Spoken.size(), spoken);

    QSignalSpy closed(&w, &LookupWindow::Closed);
    ui->CloseBtn->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(host->calls.last(), QStringLiteral("Resume"));
    EXPECT_GE(speech.Count(QStringLiteral("Disconnect")), 1); // queued speech dropped
}

TEST_F(LookupWindowTest, ASourceWithoutAddressSaysSoAndSendsNothing) {
    TestHttpServer server;
    Address("WebTranslator", server.Base());
    Open();
    ui->DictComboBox->setCurrentIndex(1);
    emit ui->DictComboBox->activated(1);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("This source is not set up")));
    LookUp(QStringLiteral("好"));
    EXPECT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(ui->Memo1->toPlainText().isEmpty());
    // An empty word asks for one.
    ui->DictComboBox->setCurrentIndex(3);
    LookUp(QStringLiteral("  "));
    EXPECT_EQ(dialogs.Messages.last().Text, QStringLiteral("Please enter a Chinese word."));
    EXPECT_TRUE(server.Requests.isEmpty());
}

// With an English interface one request for the page; with another, one more for each
// translated text. The buttons are off while the answer is awaited.
TEST_F(LookupWindowTest, WebSourceRequestsAndTranslationsAsTheServerSeesThem) {
    TestHttpServer server([](const TestHttpServer::Request& request) {
        return TestHttpServer::Answer(200,
                                      Fixture(request.Target.startsWith("/dict/")
                                                  ? "dictsite_gbk.html"
                                                  : "webtranslator.html"),
                                      "Content-Type: text/html\r\n");
    });
    Address("DictSite", server.Base() + QStringLiteral("/dict"));
    Address("WebTranslator", server.Base());
    for (const char* langId : {"en", "de"}) {
        SCOPED_TRACE(langId);
        server.Requests.clear();
        context->LangId = QLatin1String(langId);
        LookupWindow& w = Open();
        EXPECT_EQ(w.Source(), LookupSource::DictSite);
        bool enabledWhileWaiting = true;
        server.BeforeAnswer = [&] { enabledWhileWaiting = ui->LookupBtn->isEnabled(); };
        LookUp(QStringLiteral("好"));
        EXPECT_FALSE(enabledWhileWaiting);
        EXPECT_TRUE(ui->LookupBtn->isEnabled());
        EXPECT_EQ(ui->Image1->movie()->state(), QMovie::NotRunning);
        ASSERT_FALSE(server.Requests.isEmpty());
        const TestHttpServer::Request& page = server.Requests[0];
        EXPECT_EQ(page.Method, "GET");
        EXPECT_EQ(page.Target, "/dict/%E5%A5%BD");
        EXPECT_EQ(page.Headers.value("user-agent"), "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727");
        EXPECT_EQ(page.Headers.value("accept"), "text/html, */*");
        EXPECT_TRUE(dialogs.Messages.isEmpty());
        if (QLatin1String(langId) == QLatin1String("en")) {
            EXPECT_EQ(server.Requests.size(), 1);
            EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("bank;banking;银行业"));
            EXPECT_TRUE(ui->Memo2->toPlainText().startsWith(QStringLiteral("1.")));
            continue;
        }
        // The definition and the two example translations.
        ASSERT_EQ(server.Requests.size(), 4);
        for (int i = 1; i < 4; ++i) {
            EXPECT_TRUE(server.Requests[i].Target.startsWith("/translate_t?text="));
            EXPECT_TRUE(server.Requests[i].Target.endsWith("&sl=en&tl=de"));
        }
        EXPECT_TRUE(ui->Memo2->toPlainText().contains(QStringLiteral("  die Bank's Konto")));
    }
}

TEST_F(LookupWindowTest, AFailedRequestShowsItsErrorAndTheWindowStaysUsable) {
    TestHttpServer server(
        [](const TestHttpServer::Request&) { return TestHttpServer::Answer(503, "busy"); });
    Address("DictSite", server.Base());
    Open();
    LookUp(QStringLiteral("好"));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(dialogs.Messages[0].BoxIcon, Dialogs::Icon::Warning);
    EXPECT_TRUE(ui->LookupBtn->isEnabled());
    // The offline source still answers.
    ui->DictComboBox->setCurrentIndex(3);
    LookUp(QStringLiteral("银行"));
    EXPECT_TRUE(ui->Memo1->toPlainText().contains(QStringLiteral("bank")));
}

// Closing while a request waits aborts it; the window reports nothing and asks to be deleted
// only after the lookup has returned.
TEST_F(LookupWindowTest, ClosingWhileARequestWaitsAbortsIt) {
    TestHttpServer server;
    server.Serve("/%E5%A5%BD", {QByteArray(), 0}); // never answered
    Address("DictSite", server.Base());
    LookupWindow& w = Open();
    QSignalSpy closed(&w, &LookupWindow::Closed);
    server.BeforeAnswer = [&] {
        w.close();
        EXPECT_EQ(closed.count(), 0); // the lookup is still on the stack
    };
    LookUp(QStringLiteral("好"));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("Resume")});
}

TEST_F(LookupWindowTest, AddAndReplaceWriteIntoTheEditorsRows) {
    FakeEditor editor;
    editor.rows = {{QStringLiteral("银行"), QStringLiteral("old"), QStringLiteral("old")},
                   {QStringLiteral("银行"), QStringLiteral("second"), QStringLiteral("second")}};
    editor.current = QStringLiteral(" 银行 ");
    LookupWindow& w = Open(&editor);
    EXPECT_TRUE(ui->AddBtn->isVisible());
    // Opening from the editor looks its word up.
    QSignalSpy looked(&w, &LookupWindow::LookedUp);
    w.Start();
    ASSERT_TRUE(WaitFor([&] { return looked.count() == 1; }));
    EXPECT_EQ(ui->WordEdit->text(), QStringLiteral("银行"));
    EXPECT_TRUE(ui->Memo1->toPlainText().startsWith(QStringLiteral("yínháng: bank")));

    // The offline definition's pinyin goes to the pinyin column, its meanings alone to the
    // explanation. The word is in the table already: Add asks first, and No adds nothing.
    ui->WordEdit->setText(QStringLiteral("银 行"));
    w.AddBtnClick();
    EXPECT_EQ(ui->WordEdit->text(), QStringLiteral("银行"));
    EXPECT_EQ(dialogs.Messages.last().Text,
              QStringLiteral("“银行” is already in the vocabulary. Add it again?"));
    EXPECT_EQ(dialogs.Messages.last().BoxIcon, Dialogs::Icon::Question);
    ASSERT_EQ(editor.rows.size(), 2);
    dialogs.Answers.enqueue(Dialogs::Answer::Yes);
    w.AddBtnClick();
    ASSERT_EQ(editor.rows.size(), 3);
    EXPECT_EQ(editor.rows[2], (FakeEditor::Row{QStringLiteral("银行"), QStringLiteral("yínháng"),
                                               QStringLiteral("bank; measure word: 家, 个")}));
    EXPECT_EQ(dialogs.Messages.last().Text,
              QStringLiteral("“银行” has been added to the vocabulary."));
    // A word the table lacks is added without a question; several readings keep the first
    // one's pinyin and name the others in the explanation.
    const qsizetype shown = dialogs.Messages.size();
    ui->WordEdit->setText(QStringLiteral("行"));
    ui->Memo1->setPlainText(QStringLiteral("xíng: to walk\nháng: row"));
    w.AddBtnClick();
    EXPECT_EQ(dialogs.Messages.size(), shown + 1);
    EXPECT_EQ(editor.rows.last(), (FakeEditor::Row{QStringLiteral("行"), QStringLiteral("xíng"),
                                                   QStringLiteral("to walk / háng: row")}));
    editor.rows.removeLast();

    // Any other text is the explanation as it stands, with the word's own pinyin as it is written.
    const QString pinyin = WrittenPinyin(host->store.PinyinOf(QStringLiteral("银行")));
    ASSERT_FALSE(pinyin.isEmpty());
    ui->WordEdit->setText(QStringLiteral("银行"));
    ui->Memo1->setPlainText(QStringLiteral("bank\nmoney"));
    dialogs.Answers.enqueue(Dialogs::Answer::Yes);
    w.AddBtnClick();
    ASSERT_EQ(editor.rows.size(), 4);
    EXPECT_EQ(editor.rows[3],
              (FakeEditor::Row{QStringLiteral("银行"), pinyin, QStringLiteral("bankmoney")}));

    ui->Memo1->setPlainText(QStringLiteral("  new\n "));
    w.ReplaceBtnClick(); // only the first row with the word
    EXPECT_EQ(editor.rows[0].Definition, QStringLiteral("new"));
    ui->Memo1->setPlainText(QStringLiteral("yín háng: bank"));
    w.ReplaceBtnClick();
    EXPECT_EQ(editor.rows[0], (FakeEditor::Row{QStringLiteral("银行"), QStringLiteral("yín háng"),
                                               QStringLiteral("bank")}));
    EXPECT_EQ(editor.rows[1].Definition, QStringLiteral("second"));
    EXPECT_EQ(dialogs.Messages.last().Text, QStringLiteral("The entry “银行” has been updated."));

    // Refusals: no word, no definition, no row with the word. The editor is not touched.
    const QList<FakeEditor::Row> before = editor.rows;
    const struct {
        const char* word;
        const char* definition;
        bool replace;
        const char* message;
    } refused[] = {
        {" ", "x", false, "Please enter a Chinese word."},
        {" ", "x", true, "Please enter a Chinese word."},
        {"银行", "", false,
         "The definition is empty. Please look the word up or type a definition first."},
        {"银行", " \n", true,
         "The definition is empty. Please look the word up or type a definition first."},
        {"好", "good", true, "“好” is not in the vocabulary yet. Use Add instead."},
    };
    for (const auto& c : refused) {
        ui->WordEdit->setText(QString::fromUtf8(c.word));
        ui->Memo1->setPlainText(QString::fromUtf8(c.definition));
        c.replace ? w.ReplaceBtnClick() : w.AddBtnClick();
        EXPECT_EQ(dialogs.Messages.last().Text, QString::fromUtf8(c.message)) << c.message;
    }
    EXPECT_EQ(editor.rows, before);
}

} // namespace

// Lookup pressed from the keyboard with no word: Msg01, and the keyboard goes to the word box.
TEST_F(LookupWindowTest, AnEmptyWordFromTheKeyboardFocusesTheWordBox) {
    Open();
    ui->LookupBtn->setFocus();
    QTest::keyClick(ui->LookupBtn, Qt::Key_Space);
    EXPECT_EQ(dialogs.Texts(), QStringList{context->LangText(QStringLiteral("Dictionary"),
                                                             QStringLiteral("Msg01"))});
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("WordEdit"));
}
