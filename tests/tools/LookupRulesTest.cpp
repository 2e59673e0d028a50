// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lookup window's small rules: Add and Replace texts, Speak and
// placement next to the editor and the search window.
#include "LookupRules.h"

#include <gtest/gtest.h>

namespace {

// Add and Replace put an offline definition's pinyin into the pinyin column and only its
// meanings into the explanation; any other text is the explanation as it stands.
TEST(LookupRules, AnOfflineDefinitionGivesPinyinAndMeaningsApart) {
    const struct {
        const char* definition;
        bool replace;
        const char* pinyin;
        const char* explanation;
    } cases[] = {
        {"yín háng: bank; measure word: 家, 个", false, "yín háng", "bank; measure word: 家, 个"},
        {"xíng: to walk; to go\nháng: row; line\nhéng: used in 道行", true, "xíng",
         "to walk; to go / háng: row; line / héng: used in 道行"},
        {"le: (completed action marker)\nliǎo: to finish", false, "le",
         "(completed action marker) / liǎo: to finish"},
        {"xue2 xi2: to study", false, "xue2 xi2", "to study"},
        // Not a reading before the colon, or no tone anywhere: the text as Add or Replace takes it.
        {"bank: a place for money", false, "", "bank: a place for money"},
        {" 银行: bank\n", false, "", " 银行: bank"},
        {" 银行: bank\n", true, "", "银行: bank"},
        {"yín háng:", false, "", "yín háng:"},
        {"yín háng: bank\nsome note", false, "", "yín háng: banksome note"},
    };
    for (const auto& c : cases) {
        const DefinitionEntry entry =
            EntryFromDefinition(QString::fromUtf8(c.definition), c.replace);
        EXPECT_EQ(entry.Pinyin, QString::fromUtf8(c.pinyin)) << c.definition;
        EXPECT_EQ(entry.Explanation, QString::fromUtf8(c.explanation)) << c.definition;
    }
    EXPECT_TRUE(IsReadingText(QStringLiteral("Xī'ān")));
    EXPECT_TRUE(IsReadingText(QStringLiteral("xue2xi2")));
    EXPECT_FALSE(IsReadingText(QStringLiteral("银行")));
    EXPECT_FALSE(IsReadingText(QStringLiteral("123")));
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

    // Near the screen's corner the window is moved back onto it.
    editor.Window = QRect(-300, -200, 100, 100);
    EXPECT_EQ(PlaceByEditor(editor, lookup, screen), QPoint(0, 0));
}

// Beside the search window's More... button the lookup leaves the search results in sight where
// the screen has room: right of the window, else below it, else left of it; where there is no
// room, over the window's lower right corner, kept on the screen.
TEST(LookupRules, TheLookupBesideTheSearchLeavesTheResultsUncovered) {
    const QSize lookup(516, 406);
    SearchFrame search;
    search.MoreButton = QSize(75, 25);
    search.StatusBarHeight = 19;
    struct Case {
        const char* where;
        QRect window;
        QSize screen;
        QPoint expected;
    };
    const int middle = 26 + 438 - 12 - 19 - 3; // the More... button's middle
    for (const Case& c : {
             Case{"right, top at the button", {0, 26, 548, 438}, {1280, 800}, {548, 800 - 406}},
             Case{"right, room below", {0, 26, 548, 438}, {1280, 1024}, {548, middle}},
             Case{"below", {627, 46, 548, 438}, {1600, 1000}, {627 + 548 - 516, 46 + 438}},
             Case{"left", {700, 26, 548, 438}, {1280, 800}, {700 - 516, 800 - 406}},
             Case{"no room: over the corner",
                  {466, 26, 548, 438},
                  {1280, 800},
                  {466 + 548 - 37 - 516, 800 - 406}},
         }) {
        search.Window = c.window;
        const QPoint at = PlaceBySearch(search, lookup, c.screen);
        EXPECT_EQ(at, c.expected) << c.where;
        const bool roomy = QString::fromLatin1(c.where).startsWith(QLatin1String("no")) == false;
        EXPECT_EQ(QRect(at, lookup).intersects(c.window), !roomy) << c.where;
        EXPECT_TRUE(QRect(QPoint(), c.screen).contains(QRect(at, lookup))) << c.where;
    }
}

} // namespace
