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
