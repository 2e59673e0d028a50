// Tests of the lookup window's small rules: typing filter, Add and Replace texts, Speak and
// placement next to the editor and the search window.
#include "LookupRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LookupRules, DiscardOnlyTypedAsciiLettersAndDigits) {
    for (const char16_t c : {u'0', u'9', u'A', u'Z', u'a', u'z'})
        EXPECT_TRUE(IsDiscardedKey(QChar(c))) << char(c);
    for (const char16_t c : {u' ', u'.', u'好', u'é', u'Ａ', u'１'})
        EXPECT_FALSE(IsDiscardedKey(QChar(c))) << int(c);
}

TEST(LookupRules, AddAndReplaceTakeTheWordWithoutSpaces) {
    EXPECT_EQ(SpacesRemoved(QStringLiteral(" 银 行\t")), QStringLiteral("银行\t"));
    EXPECT_EQ(EntryWord(QStringLiteral(" 银 行\t")), QStringLiteral("银行"));
    EXPECT_TRUE(EntryWord(QStringLiteral("  \t")).isEmpty());

    // Add keeps the definition's outer blanks; Replace trims them; both drop line breaks.
    EXPECT_EQ(AddDefinition(QStringLiteral(" bank;\nbanking \n")),
              QStringLiteral(" bank;banking "));
    EXPECT_EQ(ReplaceDefinition(QStringLiteral(" bank;\r\nbanking \n")),
              QStringLiteral("bank;banking"));
    EXPECT_TRUE(AddDefinition(QStringLiteral("\n\n")).isEmpty());

    const QStringList words{QStringLiteral("银行"), QStringLiteral("好"), QStringLiteral("好")};
    EXPECT_EQ(FirstRowWithWord(words, QStringLiteral("好")), 1);
    EXPECT_EQ(FirstRowWithWord(words, QStringLiteral("银")), -1);
}

TEST(LookupRules, SpeakNeedsExamplesSentencesAndAVoice) {
    const QStringList sentences{QStringLiteral("你好。")};
    EXPECT_TRUE(CanSpeakExamples(QStringLiteral("1.你好。"), sentences, true));
    EXPECT_FALSE(CanSpeakExamples(QString(), sentences, true));
    EXPECT_FALSE(CanSpeakExamples(QStringLiteral("No examples"), {}, true));
    EXPECT_FALSE(CanSpeakExamples(QStringLiteral("1.你好。"), sentences, false));
}

TEST(LookupRules, PlaceTheWindowByTheMoreButtonAndKeepItOnTheScreen) {
    const QSize lookup(520, 420);
    const QSize screen(1920, 1080);
    EditorFrame editor;
    editor.Window = QRect(100, 50, 700, 500);
    editor.MoreButton = QPoint(600, 440);
    editor.StatusBarHeight = 20;
    editor.ButtonPanelHeight = 41; // half of it rounds toward zero
    EXPECT_EQ(PlaceByEditor(editor, lookup, screen),
              QPoint(100 + 700 - 600, 50 + 500 - 440 - 20 - 20));

    SearchFrame search;
    search.Window = QRect(300, 50, 900, 500);
    search.MoreButton = QSize(75, 25);
    search.StatusBarHeight = 19;
    EXPECT_EQ(PlaceBySearch(search, lookup, screen),
              QPoint(300 + 900 - 37 - 520, 50 + 500 - 12 - 19 - 3));

    // Near the screen's corner the window is moved back onto it.
    search.Window = QRect(1700, 900, 900, 600);
    EXPECT_EQ(PlaceBySearch(search, lookup, screen), QPoint(1920 - 520, 1080 - 420));
    editor.Window = QRect(-300, -200, 100, 100);
    EXPECT_EQ(PlaceByEditor(editor, lookup, screen), QPoint(0, 0));
}

} // namespace
