// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the translation window's logic: direction, text sent, result, Speak, Open and Save.
#include "ArticleTranslation.h"
#include "EncodedTextFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "TextTranslator.h"
#include "ToolsTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Drives ArticleTranslation with a translator that records its calls and returns preset results,
// so no translation service is needed. The fixture writes and opens the settings and shows the
// labels with Chinese as the source, which is where its tests begin. They pass box text to
// Translate, SpeechText, Open or Save and compare what was sent, returned or written. The logic
// object keeps its direction and opened encoding between calls, so a test calls Show to reset
// them.
class RecordingTranslator final : public TextTranslator {
public:
    TranslationResult Translate(const QString& text, const QString& source,
                                const QString& target) override {
        // The call is recorded even when an error is set, and answer and error stay in force until
        // a test changes them.
        calls.append({text, source, target});
        return TranslationResult{answer, error};
    }
    struct Call {
        QString text, source, target;
    };
    QList<Call> calls;
    QString answer = QStringLiteral("translated");
    QString error;
};

class ArticleTranslationTest : public ::testing::Test {
protected:
    ArticleTranslationTest() {
        // The code is used as stored, not lower-cased.
        folder.Write(QStringLiteral("data/config.ini"), "[App]\r\nLangId=De\r\n");
        // The file has to be written before this call, so that LangId is there to be read.
        context.OpenConfigFile();
        logic.Show(QStringLiteral("Chinese"), QStringLiteral("German"));
    }
    QString File(const char* name) const { return folder.File(QLatin1String(name)); }

    // The order of these members matters: context needs the folder's path, and logic needs context
    // and translator. They are destroyed in reverse, so logic goes before what it uses.
    TestProgramFolder folder;
    ProgramContext context{folder.Path()};
    RecordingTranslator translator;
    ArticleTranslation logic{context, &translator};
};

TEST_F(ArticleTranslationTest, DirectionIsHeldInTheLabels) {
    EXPECT_TRUE(logic.ChineseToNative());
    logic.Exchange();
    EXPECT_FALSE(logic.ChineseToNative());
    EXPECT_EQ(logic.SourceLabel(), QStringLiteral("German"));
    EXPECT_EQ(logic.TargetLabel(), QStringLiteral("Chinese"));
    logic.Exchange();
    EXPECT_TRUE(logic.ChineseToNative());

    // With the same text on both labels the direction never leaves Chinese to native.
    logic.Show(QString(), QString());
    logic.Exchange();
    EXPECT_TRUE(logic.ChineseToNative());
}

// Chinese text gets a line end after every line, the last included: "一\n二\n三" is sent with three,
// and "一\n二\n" with two, not three. In the other direction the breaks just become "\r\n", so
// "Hallo\nWelt" gets none at its end.
TEST_F(ArticleTranslationTest, SendsChineseLineByLineAndTheOtherSideAsItIs) {
    const struct {
        bool exchanged;
        const char* box;
        const char* text;
        const char* source;
        const char* target;
    } cases[] = {
        {false, "一\n二\n三", "一\r\n二\r\n三\r\n", "zh-CN", "De"},
        {false, "一\n二\n", "一\r\n二\r\n", "zh-CN", "De"},
        {false, "", "", "zh-CN", "De"}, // an empty box still sends one request
        {true, "Hallo\nWelt", "Hallo\r\nWelt", "De", "zh-CN"},
        {true, "Hallo\n", "Hallo\r\n", "De", "zh-CN"},
    };
    for (const auto& c : cases) {
        // Puts the direction back for each row; otherwise the second exchanged row would swap back
        // to Chinese as the source.
        logic.Show(QStringLiteral("Chinese"), QStringLiteral("German"));
        if (c.exchanged)
            logic.Exchange();
        translator.calls.clear();
        EXPECT_EQ(logic.Translate(QString::fromUtf8(c.box)).Status,
                  ArticleTranslation::Outcome::Kind::Done);
        // A fatal check, because the lines below index the first call.
        ASSERT_EQ(translator.calls.size(), 1);
        EXPECT_EQ(translator.calls[0].text, QString::fromUtf8(c.text)) << c.box;
        EXPECT_EQ(translator.calls[0].source, QLatin1String(c.source));
        EXPECT_EQ(translator.calls[0].target, QLatin1String(c.target));
    }
    // The language is read from the settings at each Translate.
    SetConfigText(context, QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("fr"));
    // The last row left the direction exchanged, so the native language is now the source, and
    // "fr" is expected there and not in the target.
    logic.Translate(QStringLiteral("好"));
    EXPECT_EQ(translator.calls.last().source, QStringLiteral("fr"));
}

TEST_F(ArticleTranslationTest, CleansTheResultAndKeepsTheBoxOnFailure) {
    // Entities are decoded in two rounds: "&amp;#39;" becomes "&#39;" and then an apostrophe. The
    // decoded "<br>" and "<>" both turn into line breaks.
    translator.answer = QStringLiteral("it&amp;#39;s&lt;br&gt;two&lt;&gt;three");
    ArticleTranslation::Outcome outcome = logic.Translate(QStringLiteral("好"));
    EXPECT_EQ(outcome.ResultText, QStringLiteral("it's\ntwo\nthree"));

    // answer still holds its text, so this shows that a non-empty error alone decides the status.
    translator.error = QStringLiteral("Connection refused");
    outcome = logic.Translate(QStringLiteral("好"));
    EXPECT_EQ(outcome.Status, ArticleTranslation::Outcome::Kind::Failed);
    EXPECT_EQ(outcome.Error, QStringLiteral("Connection refused"));

    // Without a translator the given reason comes back as the error, under a status of its own
    // that differs from Failed.
    ArticleTranslation unset(context, nullptr, QStringLiteral("no server address"));
    unset.Show(QStringLiteral("Chinese"), QStringLiteral("German"));
    outcome = unset.Translate(QStringLiteral("好"));
    EXPECT_EQ(outcome.Status, ArticleTranslation::Outcome::Kind::NotSetUp);
    EXPECT_EQ(outcome.Error, QStringLiteral("no server address"));
}

// The first argument is the source box and the second the result box, so Exchange changes which
// one holds the Chinese. A box with just a line break counts as empty. Source text is spoken with
// a line end after each line, while the result text comes back as it is.
TEST_F(ArticleTranslationTest, SpeaksTheChineseSideUnlessItIsEmpty) {
    EXPECT_FALSE(logic.SpeechText(QString(), QStringLiteral("x")).has_value());
    EXPECT_FALSE(logic.SpeechText(QStringLiteral("\n"), QStringLiteral("x")).has_value());
    EXPECT_EQ(logic.SpeechText(QStringLiteral("你好\n再见"), QString()),
              QStringLiteral("你好\r\n再见\r\n"));
    logic.Exchange();
    EXPECT_FALSE(logic.SpeechText(QStringLiteral("Hallo"), QString()).has_value());
    EXPECT_EQ(logic.SpeechText(QStringLiteral("Hallo"), QStringLiteral("你好")),
              QStringLiteral("你好"));
}

TEST_F(ArticleTranslationTest, TranslatesAndSpeaksABig5FileInSimplifiedCharacters) {
    folder.Write(QStringLiteral("big5.txt"), QByteArray::fromHex("bbc8a6e60d0ac059be760d0a"));
    const ArticleTranslation::FileOutcome opened = logic.Open(File("big5.txt"), Big5EncodingIndex);
    ASSERT_TRUE(opened.Ok) << opened.Error.toStdString();
    EXPECT_EQ(opened.Text, QStringLiteral("銀行\n頭髮\n")); // the box keeps the traditional text
    EXPECT_EQ(logic.OpenedEncoding(), 7);
    logic.Translate(opened.Text);
    // What is sent is simplified, although the box text passed in is still traditional.
    EXPECT_EQ(translator.calls.last().text, QStringLiteral("银行\r\n头发\r\n"));
    EXPECT_EQ(logic.SpeechText(opened.Text, QString()), QStringLiteral("银行\r\n头发\r\n"));

    // Shown again, the window has no opened file until the next Open.
    logic.Show(QStringLiteral("Chinese"), QStringLiteral("German"));
    EXPECT_EQ(logic.OpenedEncoding(), -1);
    // The same string now stays traditional: the conversion depends on the remembered encoding of
    // the opened file, not on the characters.
    EXPECT_EQ(logic.SpeechText(opened.Text, QString()), QStringLiteral("銀行\r\n頭髮\r\n"));
}

TEST_F(ArticleTranslationTest, SavesAndOpensTheTenEncodingsWithTheirMarks) {
    // Index 0 has a final line break in its text and index 1 has none, yet both files end in one
    // line end, 0d000a00. Save adds a missing one and does not double one that is there.
    const struct {
        int index;
        const char* text;
        const char* hex; // the whole file; empty: only checked by reading it back
    } cases[] = {
        {0, "好\n", "fffe7d590d000a00"}, {1, "好", "fffe7d590d000a00"},
        {2, "好", "efbbbfe5a5bd0d0a"},   {3, "好\nа", ""},
        {4, "سلام", "d3e1c7e30d0a"},     {5, "café", "636166e90d0a"},
        {6, "好", "bac30d0a"},           {7, "銀行", "bbc8a6e60d0a"},
        {8, "日本", "93fa967b0d0a"},     {9, "한국", "c7d1b1b90d0a"},
    };
    for (const auto& c : cases) {
        // All rows write to the same file, so a shorter one also shows that Save replaces the old
        // content: index 2 leaves 8 bytes and index 4 just 6.
        const QString path = File("saved.txt");
        const ArticleTranslation::FileOutcome saved =
            logic.Save(path, QString::fromUtf8(c.text), c.index);
        ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
        EXPECT_FALSE(saved.Lossy) << c.index;
        if (*c.hex) {
            EXPECT_EQ(folder.Read(QStringLiteral("saved.txt")).toHex(), QByteArray(c.hex))
                << c.index;
        }
        const ArticleTranslation::FileOutcome opened = logic.Open(path, c.index);
        // Compared line by line, because saving may have added a final line end that the original
        // text lacks.
        EXPECT_EQ(TextBoxLines(opened.Text), TextBoxLines(QString::fromUtf8(c.text))) << c.index;
        EXPECT_EQ(logic.OpenedEncoding(), c.index);
    }
    // An empty result box still gets its mark.
    ASSERT_TRUE(logic.Save(File("empty.txt"), QString(), 2).Ok);
    // The mark is all there is: empty text gets no line end.
    EXPECT_EQ(folder.Read(QStringLiteral("empty.txt")), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(ArticleTranslationTest, ReportsFilesThatCannotBeReadOrWritten) {
    ArticleTranslation::FileOutcome outcome = logic.Open(File("missing.txt"), 2);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Error.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(logic.OpenedEncoding(), -1);

    // Save does not create a missing folder; it fails and names the file in its error.
    outcome = logic.Save(File("no-such-folder/out.txt"), QStringLiteral("好"), 2);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Error.contains(QStringLiteral("out.txt")));

    // Characters the encoding lacks are reported, and the file is still written.
    outcome = logic.Save(File("latin.txt"), QStringLiteral("好 café"), 5);
    // Ok and Lossy are independent. The "é" fits encoding 5, as the "café" row above shows, but
    // "好" does not.
    EXPECT_TRUE(outcome.Ok);
    EXPECT_TRUE(outcome.Lossy);
}

// "\r\n", "\n" and the paragraph separator U+2029 each end a line, and one at the very end adds no
// empty line after it. So "\n\n" is two empty lines, and empty text has no lines at all.
TEST(TextBoxLines, CountLinesAsTheBoxShowsThem) {
    EXPECT_EQ(TextBoxLines(QString()), QStringList());
    EXPECT_EQ(TextBoxLines(QStringLiteral("a\r\nb\u2029c\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(TextBoxLines(QStringLiteral("\n\n")), (QStringList{QString(), QString()}));
}

} // namespace
