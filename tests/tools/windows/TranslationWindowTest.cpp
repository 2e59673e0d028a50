// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the translation window's wiring, offscreen, against a test server serving the web
// translator's page.
#include "TranslationWindow.h"
#include "EncodedTextFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "TestHttpServer.h"
#include "ToolsWindowHost.h"
#include "TwoPaneWidgets.h"
#include "WaitFor.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// An unreadable fixture gives an empty page instead of stopping here, so the failure would show in
// the check of the result box's text.
QByteArray TranslatorPage() {
    QFile file(QStringLiteral(LINGTIDE_FIXTURE_DIR "/lookup/webtranslator.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members' order matters on teardown, which runs from the last to the first: ui drops its
// plain pointers, then the window goes while the host, context, dialogs and speech it was built on
// still exist. The server outlives them all.
class TranslationWindowTest : public ::testing::Test {
protected:
    TranslationWindowTest()
        : server([this](const TestHttpServer::Request&) {
              return TestHttpServer::Answer(status, status == 200 ? TranslatorPage() : "down");
          }) {
        speech.VoiceList = {
            {QStringLiteral("zh"), QStringLiteral("Chinese"), QStringLiteral("cmn")}};
        context = std::make_unique<ProgramContext>(folder.Path());
        // The config and language files are opened before LangId is set and before the host takes
        // its folder, key and dictionary path from the context. The labels come from "en" while
        // requests carry "de", which is why a test sees "English" on a label and sl=de in the same
        // request.
        context->OpenConfigFile();
        context->OpenLanguageFile(QStringLiteral("en"));
        SetConfigText(*context, QStringLiteral("App"), QStringLiteral("LangId"),
                      QStringLiteral("de"));
        host = std::make_unique<RecordingHost>(speech, *context);
    }
    // May be called twice in one test. The second call builds a new window and then destroys the
    // old one, so references and ui pointers taken earlier must not be used afterwards. The
    // dialogs, server and host carry over, with the messages and requests they have recorded.
    TranslationWindow& Open(bool withTranslator = true) {
        SetConfigText(*context, QStringLiteral("Lookup"), QStringLiteral("WebTranslator"),
                      withTranslator ? server.Base() : QString());
        window = std::make_unique<TranslationWindow>(*host, *context, dialogs, nullptr);
        window->show();
        ui = std::make_unique<TwoPaneWidgets>(*window, "TransBtn");
        return *window;
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    int status = 200;
    TestHttpServer server;
    TestProgramFolder folder;
    QTemporaryDir dir;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<TranslationWindow> window;
    std::unique_ptr<TwoPaneWidgets> ui;
};

// Each Translate is one request carrying the whole text; the direction lives in the labels.
TEST_F(TranslationWindowTest, TranslatesBothWaysWithOneRequestEach) {
    TranslationWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Translate Text"));
    EXPECT_EQ(ui->Command->text(), QStringLiteral("Translate"));
    EXPECT_EQ(ui->SrcLabel->buddy(), ui->Memo1);
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("Chinese"));
    // Starts as true so that the check below also fails if the hook never runs.
    bool enabledWhileWaiting = true;
    // Runs while the click is still waiting for its answer, the only moment at which the disabled
    // button can be seen. The click returns after the answer is handled, so the checks that follow
    // need no wait.
    server.BeforeAnswer = [&] { enabledWhileWaiting = ui->Command->isEnabled(); };
    ui->Memo1->setPlainText(QStringLiteral("你好\n世界"));
    ui->Command->click();
    EXPECT_FALSE(enabledWhileWaiting);
    ASSERT_EQ(server.Requests.size(), 1);
    // The text goes out as percent-encoded UTF-8 with each line ended by %0D%0A, the last one too:
    // two lines in the box give two line ends. In the other direction "a b" goes out as a+b with
    // none.
    EXPECT_EQ(server.Requests[0].Target,
              "/translate_t?text=%E4%BD%A0%E5%A5%BD%0D%0A%E4%B8%96%E7%95%8C%0D%0A&sl=zh-CN&tl=de");
    EXPECT_EQ(server.Requests[0].Headers.value("user-agent"),
              "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727");
    EXPECT_EQ(server.Requests[0].Headers.value("accept"), "text/html, */*");
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("die Bank's Konto"));
    EXPECT_TRUE(ui->Command->isEnabled());

    ui->ExchangeBtn->click();
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("English"));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("你好\n世界")); // boxes stay
    ui->Memo1->setPlainText(QStringLiteral("a b"));
    ui->Command->click();
    ASSERT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(server.Requests[1].Target, "/translate_t?text=a+b&sl=de&tl=zh-CN");
    // Native to Chinese speaks the result box.
    ui->SpeakBtn->click();
    // The fixture page is the same for both directions, so German text stands in the result box
    // here even though the target was zh-CN. What counts is that it was spoken and "a b" was not.
    EXPECT_EQ(speech.Spoken, QStringList{QStringLiteral("die Bank's Konto")});

    // Showing again starts Chinese to native.
    w.hide();
    w.show();
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("Chinese"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(TranslationWindowTest, FailuresAreReportedAndTheResultIsKept) {
    Open(false);
    ui->Memo2->setPlainText(QStringLiteral("kept"));
    ui->Command->click(); // no translator set up: said, nothing sent
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("No translator is set up.")));
    EXPECT_TRUE(server.Requests.isEmpty());

    // The new window starts with its own boxes, so "kept" is typed again below, while the message
    // count goes on from 1 to 2.
    Open();
    status = 500;
    ui->Memo2->setPlainText(QStringLiteral("kept"));
    ui->Command->click();
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[1].Text.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(ui->Command->isEnabled());
}

// A Big5 file is sent and spoken in simplified characters while the box keeps it traditional;
// Save warns when the encoding cannot hold the text.
TEST_F(TranslationWindowTest, Big5FilesAreTranslatedAndSpokenSimplified) {
    TranslationWindow& w = Open();
    QFile in(Path("big5.txt"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The 7 here must match the one queued for the dialog, or the bytes would be decoded with
    // another encoding than they were written in.
    in.write(EncodeTextLines({QStringLiteral("漢語")}, 7));
    in.close();
    // Answers are queued before the click because the dialogs take them while the click is being
    // handled.
    dialogs.Files.enqueue(in.fileName());
    dialogs.Encodings.enqueue(7);
    ui->OpenBtn->click();
    // The text may arrive after the click has returned, so the test waits for the box to fill.
    ASSERT_TRUE(WaitFor([&] { return !ui->Memo1->toPlainText().isEmpty(); }));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("漢語\n"));
    ui->Command->click();
    ASSERT_EQ(server.Requests.size(), 1);
    EXPECT_TRUE(server.Requests[0].Target.startsWith("/translate_t?text=%E6%B1%89%E8%AF%AD%0D%0A"));
    ui->SpeakBtn->click();
    ASSERT_EQ(speech.Spoken.size(), 1);
    EXPECT_TRUE(speech.Spoken[0].startsWith(QStringLiteral("汉语")));
    // One Pause and no Resume yet: play stays paused after speaking until the window closes.
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("Pause")});

    ui->Memo2->setPlainText(QStringLiteral("汉语"));
    dialogs.Files.enqueue(Path("out.txt"));
    dialogs.Encodings.enqueue(5); // Windows-1252 holds no Chinese
    ui->SaveBtn->click();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Some characters cannot")));
    // The warning does not prevent the save; the file is there all the same.
    EXPECT_TRUE(QFile::exists(Path("out.txt")));

    QSignalSpy closed(&w, &TranslationWindow::Closed);
    ui->CloseBtn->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(host->calls, (QStringList{QStringLiteral("Pause"), QStringLiteral("Resume")}));
    EXPECT_GE(speech.Count(QStringLiteral("Disconnect")), 1);
}

TEST_F(TranslationWindowTest, ClosingWhileARequestWaitsAbortsIt) {
    TranslationWindow& w = Open();
    QSignalSpy closed(&w, &TranslationWindow::Closed);
    // Closes the window from inside the waiting click. Closed must not be emitted yet, since the
    // click's handler is still running; it comes once, by the time click() returns, and the
    // aborted request brings no error message.
    server.BeforeAnswer = [&] {
        w.close();
        EXPECT_EQ(closed.count(), 0);
    };
    ui->Command->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

} // namespace

// Translate pressed from the keyboard with no translator set up: the warning, and the keyboard
// back in the source pane.
TEST_F(TranslationWindowTest, AWarningFromTheKeyboardFocusesTheSourcePane) {
    Open(false);
    ui->Memo1->setPlainText(QStringLiteral("你好"));
    ui->Command->setFocus();
    // Space presses the focused button, so the command starts from the keyboard and not from
    // click().
    QTest::keyClick(ui->Command, Qt::Key_Space);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The window's own focusWidget() is asked because it names the child holding the focus within
    // the window even when the window is not the active one, as can happen offscreen.
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("Memo1"));
}
