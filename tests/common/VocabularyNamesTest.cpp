// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyNamesTest: the name windows show for a vocabulary, and counts in every language's
// plural forms.
#include "VocabularyNames.h"
#include "IniFile.h"
#include "TextTools.h"

#include <gtest/gtest.h>

namespace {

// LINGTIDE_SOURCE_DIR has to be a string literal, because the compiler joins it to the rest of the
// path.
const QString LangFolder = QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang");

TEST(VocabularyDisplayName, ShippedListsByLevelOthersByTheirName) {
    // Both placeholders are %s because a level can be a range: "Levels 7 to 9" fills the second
    // one with 7–9, joined by an en dash.
    const QString pattern = QStringLiteral("HSK %s, level %s");
    // The whole name has to match, so "My HSK 3.0 Level 1" stays as it is although it contains the
    // name of a shipped list.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"LingtideLevel1", "HSK 2.0, level 1"},
        {"LingtideLevel4", "HSK 2.0, level 4"},
        {"HSK 3.0 Level 1", "HSK 3.0, level 1"},
        {"HSK 2.0 Level 5", "HSK 2.0, level 5"},
        {"HSK 3.0 Levels 7 to 9", "HSK 3.0, level 7\u20139"},
        {"apple", "apple"},
        {"LingtideLevel5", "LingtideLevel5"}, // not a shipped list
        {"My HSK 3.0 Level 1", "My HSK 3.0 Level 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VocabularyDisplayName(QString::fromUtf8(c.name), pattern),
                  QString::fromUtf8(c.shown))
            << c.name;
    // Without a pattern even a shipped list keeps its own name, so the result is not empty.
    EXPECT_EQ(VocabularyDisplayName(QStringLiteral("LingtideLevel2"), QString()),
              QStringLiteral("LingtideLevel2"));
}

TEST(PluralFormOf, FollowsEachRule) {
    using F = PluralForm;
    // The last two digits matter as well as the last one: for east-slavic 21 is One, but 11 and
    // 112 are Many. For arabic 103 counts as 3 and is Few, while 100 is Other. A rule name that is
    // not known gives Other, as "none" does.
    const struct {
        const char* rule;
        qint64 n;
        PluralForm form;
    } cases[] = {
        {"one-other", 0, F::Other},    {"one-other", 1, F::One},    {"one-other", 2, F::Other},
        {"french", 0, F::One},         {"french", 1, F::One},       {"french", 2, F::Other},
        {"east-slavic", 1, F::One},    {"east-slavic", 2, F::Few},  {"east-slavic", 5, F::Many},
        {"east-slavic", 11, F::Many},  {"east-slavic", 21, F::One}, {"east-slavic", 22, F::Few},
        {"east-slavic", 112, F::Many}, {"arabic", 0, F::Zero},      {"arabic", 1, F::One},
        {"arabic", 2, F::Two},         {"arabic", 3, F::Few},       {"arabic", 10, F::Few},
        {"arabic", 11, F::Many},       {"arabic", 99, F::Many},     {"arabic", 100, F::Other},
        {"arabic", 103, F::Few},       {"none", 1, F::Other},       {"unknown", 1, F::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralFormOf(QLatin1String(c.rule), c.n), c.form) << c.rule << " " << c.n;
}

// The word count of 1 and 2 as each shipped language file writes it.
TEST(WordCounts, OneAndTwoInEveryLanguage) {
    // Five is checked too because some languages change the word again after two: Russian has one
    // form for 2 and another for 5.
    const struct {
        const char* file;
        const char* one;
        const char* two;
        const char* five;
    } cases[] = {
        {"English", "1 word", "2 words", "5 words"},
        {"French", "1 mot", "2 mots", "5 mots"},
        {"German", "1 Wort", "2 Wörter", "5 Wörter"},
        {"Spanish", "1 palabra", "2 palabras", "5 palabras"},
        {"Russian", "1 слово", "2 слова", "5 слов"},
        {"Japanese", "1 語", "2 語", "5 語"},
        {"Korean", "1단어", "2단어", "5단어"},
        {"Arabic", "1 كلمة", "2 كلمتان", "5 كلمات"},
    };
    for (const auto& c : cases) {
        const IniFile file(LangFolder + u'/' + QString::fromLatin1(c.file) +
                           QStringLiteral(".lng"));
        const QString section = QStringLiteral("Counts");
        // The rule comes from the same file as the texts, so a language's rule and its Words keys
        // have to agree.
        const QString rule = file.ReadString(section, QStringLiteral("Rule"));
        // The rule turns n into a plural form, the form's suffix completes the key that starts
        // with Words, and FormatText puts n into the text found there. A wrong rule, a wrong
        // suffix or a wrong text therefore each show up as a wrong count.
        const auto count = [&](qint64 n) {
            return FormatText(file.ReadString(section, QStringLiteral("Words") +
                                                           PluralKeySuffix(PluralFormOf(rule, n))),
                              {n});
        };
        EXPECT_EQ(count(1), QString::fromUtf8(c.one)) << c.file;
        EXPECT_EQ(count(2), QString::fromUtf8(c.two)) << c.file;
        EXPECT_EQ(count(5), QString::fromUtf8(c.five)) << c.file;
    }
}

} // namespace
