// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the conversion window's wiring, offscreen, with a recording host and scripted dialogs.
#include "ConversionWindow.h"
#include "BarVoice.h"
#include "EncodedTextFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "TextBoxFill.h"
#include "ToolsWindowHost.h"
#include "TwoPaneWidgets.h"
#include "WaitFor.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ConversionWindowTest : public ::testing::Test {
protected:
    ConversionWindowTest() {
        speech.VoiceList = {
            {QStringLiteral("zh"), QStringLiteral("Chinese"), QStringLiteral("cmn")}};
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(QStringLiteral("en"));
        host = std::make_unique<RecordingHost>(speech, *context);
        window = std::make_unique<ConversionWindow>(*host, *context, dialogs, nullptr);
        window->show();
        ui = std::make_unique<TwoPaneWidgets>(*window, "ConvBtn");
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    TestProgramFolder folder;
    QTemporaryDir dir;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<ConversionWindow> window;
    std::unique_ptr<TwoPaneWidgets> ui;
};

TEST_F(ConversionWindowTest, ConvertsBothWaysAndSpeaksTheSimplifiedSide) {
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("Simplified Chinese"));
    EXPECT_EQ(ui->Command->text(), QStringLiteral("Convert"));
    EXPECT_EQ(ui->SrcLabel->buddy(), ui->Memo1);
    ui->Memo1->setPlainText(QStringLiteral("汉语\n学习 abc"));
    ui->Command->click();
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("漢語\n學習 abc"));
    ui->SpeakBtn->click();
    EXPECT_EQ(speech.Spoken, QStringList{QStringLiteral("汉语\n学习 abc")});

    ui->ExchangeBtn->click();
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("Traditional Chinese"));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("汉语\n学习 abc")); // boxes keep text
    ui->Memo1->setPlainText(QStringLiteral("漢語"));
    ui->Command->click();
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("汉语"));
    ui->SpeakBtn->click(); // now the result box is the simplified side
    EXPECT_EQ(speech.Spoken.last(), QStringLiteral("汉语"));
    // Showing again reads the texts anew and keeps the direction.
    window->hide();
    window->show();
    EXPECT_EQ(ui->SrcLabel->text(), QStringLiteral("Traditional Chinese"));

    // An empty simplified side says nothing and leaves the play alone.
    ui->Memo2->clear();
    ui->SpeakBtn->click();
    EXPECT_EQ(speech.Spoken.size(), 2);
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("Pause")});

    ui->CloseBtn->click();
    EXPECT_EQ(host->calls, (QStringList{QStringLiteral("Pause"), QStringLiteral("Resume")}));
    EXPECT_GE(speech.Count(QStringLiteral("Disconnect")), 1); // queued speech dropped
}

TEST_F(ConversionWindowTest, OpensAndSavesInTheChosenEncoding) {
    QFile in(Path("in.txt"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(QByteArray("\xEF\xBB\xBF") + QStringLiteral("汉语\r\n").toUtf8());
    in.close();
    dialogs.Files.enqueue(in.fileName());
    dialogs.Encodings.enqueue(2); // UTF-8
    ui->OpenBtn->click();
    EXPECT_EQ(dialogs.FileCaptions, QStringList{QStringLiteral("Open…")});
    ASSERT_TRUE(WaitFor([this] { return !ui->Memo1->toPlainText().isEmpty(); }));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("汉语\n"));
    ui->Command->click();

    dialogs.Files.enqueue(Path("out.txt"));
    ui->SaveBtn->click(); // the save dialog starts at UTF-16 little-endian
    QFile out(Path("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), EncodeTextLines({QStringLiteral("漢語")}, 0));
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    // A file that cannot be written is reported and the boxes keep their text.
    dialogs.Files.enqueue(Path("missing/folder/out.txt"));
    ui->SaveBtn->click();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("out.txt")));
    EXPECT_EQ(ui->Memo2->toPlainText(), QStringLiteral("漢語\n"));
    // Cancelling changes nothing.
    ui->OpenBtn->click();
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("汉语\n"));
}

// A file over the limit is refused without being read, with its size and the limit; any other
// file, binary ones included, is read off the window's thread.
TEST_F(ConversionWindowTest, RefusesFilesOverEightMiBAndReadsTheOthersInTheBackground) {
    ui->Memo1->setPlainText(QStringLiteral("kept"));
    QFile big(Path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(MaxOpenedTextBytes + 1024 * 1024));
    big.close();
    dialogs.Files.enqueue(big.fileName());
    dialogs.Encodings.enqueue(2);
    ui->OpenBtn->click();
    ASSERT_TRUE(WaitFor([this] { return !dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(dialogs.Messages[0].Text,
              QStringLiteral("big.txt is 9 MiB; only files of up to 8 MiB can be opened here."));
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("kept"));

    QByteArray binary;
    for (int i = 0; i < 3 * 1024 * 1024; ++i)
        binary.append(static_cast<char>((static_cast<unsigned>(i) * 7919u) & 0xFFu));
    QFile file(Path("binary.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(binary);
    file.close();
    dialogs.Files.enqueue(file.fileName());
    dialogs.Encodings.enqueue(2);
    ui->OpenBtn->click();
    // The click returns before the file is read: the text arrives later.
    EXPECT_EQ(ui->Memo1->toPlainText(), QStringLiteral("kept"));
    ASSERT_TRUE(WaitFor([this] { return ui->Memo1->toPlainText() != QStringLiteral("kept"); }));
    EXPECT_EQ(dialogs.Messages.size(), 1);
}

// Filled a piece at a time, the box ends as setPlainText leaves it, whatever a piece boundary
// falls on (a CR LF, a character outside the BMP, a line of 200,000 characters).
TEST(TextBoxFill, EndsWithTheTextSetPlainTextGives) {
    const QString text = QStringLiteral("汉语\U00020000\r\n").repeated(50000) +
                         QString(200000, u'x') + QStringLiteral("\r\nend\r\n");
    QPlainTextEdit expected;
    expected.setPlainText(text);
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("old"));
    FillTextBox(&box, text);
    ASSERT_TRUE(
        WaitFor([&box] { return !box.findChild<QObject*>(QStringLiteral("textBoxFiller")); }));
    EXPECT_EQ(box.toPlainText(), expected.toPlainText());
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

} // namespace

// Open from the keyboard of a file that cannot be read: the warning, and the keyboard in the
// source pane, where the text would have gone.
TEST_F(ConversionWindowTest, AFileThatCannotBeReadFocusesTheSourcePane) {
    dialogs.Files.enqueue(Path("missing.txt"));
    ui->OpenBtn->setFocus();
    QTest::keyClick(ui->OpenBtn, Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return dialogs.Messages.size() == 1; }));
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("Memo1"));
}
