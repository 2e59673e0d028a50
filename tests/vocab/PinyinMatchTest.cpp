// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of pinyin and meaning matching: typing keys, queries with and without tones, whole
// syllables and whole words.
#include "PinyinMatch.h"

#include <gtest/gtest.h>

namespace {

// Turns readings into keys and checks that typed queries find them by whole syllables, and
// meanings by whole words. A query object is built once from the typed text and then asked about
// one reading or text after another; the combined query takes both and accepts a match in either.
// This helper hands PinyinKeyInto an empty string to fill, so that a key can be compared as a
// value.
std::u16string Key(const QString& reading) {
    std::u16string key;
    PinyinKeyInto(reading, key);
    return key;
}

// A key holds lower-case syllables parted by a bar, each with its tone digit, and ü is spelled v.
// The neutral tone has no digit, whether it was written as 5 or left unmarked: "dong1 xi5" and
// "dōngxi" both give dong1|xi. Erhua after a full syllable stays a syllable of its own, as in
// yi2|hui4|r.
TEST(PinyinMatch, MarkedNumberedAndRunTogetherReadingsGiveOneKey) {
    const struct {
        const char* reading;
        const char16_t* key;
    } cases[] = {
        {"xué xí", u"xue2|xi2"},    {"xue2 xi2", u"xue2|xi2"},
        {"xuéxí", u"xue2|xi2"},     {"Zhōngguó", u"zhong1|guo2"},
        {"hǎo", u"hao3"},           {"xiǎo", u"xiao3"},
        {"lǜ shī", u"lv4|shi1"},    {"lu:4 shi1", u"lv4|shi1"},
        {"nǚ'ér", u"nv3|er2"},      {"dōng xi", u"dong1|xi"},
        {"dōngxi", u"dong1|xi"},    {"dong1 xi5", u"dong1|xi"},
        {"yí huìr", u"yi2|hui4|r"}, {"yi2 hui4 r5", u"yi2|hui4|r"},
        {"Xī'ān", u"xi1|an1"},      {"ā·lā·bó", u"a1|la1|bo2"},
        {"xue\u0301", u"xue2"},     {"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Key(QString::fromUtf8(c.reading)), std::u16string(c.key)) << c.reading;
}

// A tone in the query must agree, a missing one fits any: xue2xi finds xué xí, xue3xi2 does not. A
// match begins and ends at syllable borders, so hao is not found in zhǎo, nor ha in hǎo. A plain u
// also finds ü, and xian may span the two syllables of Xī'ān.
TEST(PinyinMatch, QueriesFindWholeSyllablesWithOrWithoutTones) {
    const struct {
        const char* query;
        const char* reading;
        bool found;
    } cases[] = {
        {"xuexi", "xué xí", true},      {"xué xí", "xué xí", true},    {"xue2xi2", "xué xí", true},
        {"XueXi", "xue2 xi2", true},    {"xue2 xi", "xué xí", true},   {"xuexi", "xué xiào", false},
        {"xue3xi2", "xué xí", false},   {"xue", "xué xí", true},       {"xi", "xué xí", true},
        {"hao", "nǐ hǎo", true},        {"hao", "zhǎo", false},        {"ha", "hǎo", false},
        {"lvshi", "lǜ shī", true},      {"lushi", "lǜ shī", true},     {"lüshi", "lu:4 shi1", true},
        {"dongxi5", "dōng xi", true},   {"dongxi", "dong1 xi5", true}, {"yihuir", "yí huìr", true},
        {"hui4r", "yi2 hui4 r5", true}, {"xian", "Xī'ān", true},       {"xue", "学习", false},
        {"学习", "xué xí", false},      {"", "xué xí", false},
    };
    for (const auto& c : cases) {
        const PinyinQuery query(QString::fromUtf8(c.query));
        EXPECT_EQ(query.InReading(QString::fromUtf8(c.reading)), c.found)
            << c.query << " in " << c.reading;
    }
    // The word box offers words while a syllable is half typed.
    const PinyinQuery half(QStringLiteral("yinh"));
    // The last syllable may be unfinished here: yin matches in full and h begins hang2.
    EXPECT_TRUE(half.StartsReading(QLatin1StringView("yin2 hang2")));
    // The match must start at the first syllable, which is zhong1.
    EXPECT_FALSE(half.StartsReading(QLatin1StringView("zhong1 yin2 hang2")));
    // InReading wants whole syllables, and h alone is none.
    EXPECT_FALSE(half.InReading(QLatin1StringView("yin2 hang2")));
}

// Punctuation ends a word, so bank is found in "bank's" but not in "banking". A run of blanks in
// the query counts as one, and a query of blanks finds nothing.
TEST(PinyinMatch, MeaningsAreWholeWordsInAnyCase) {
    const struct {
        const char* query;
        const char* text;
        bool found;
    } cases[] = {
        {"bank", "bank; CL:家", true},
        {"Bank", "river bank", true},
        {"bank", "banking", false},
        {"bank", "the bank's rate", true},
        {"to study", "to learn; to study", true},
        {"to  study", "to learn; to study", true},
        {"study", "students", false},
        {"ban", "bank", false},
        {"  ", "anything", false},
        {"bank", "", false},
    };
    for (const auto& c : cases) {
        const MeaningQuery query(QString::fromUtf8(c.query));
        EXPECT_EQ(query.InText(QString::fromUtf8(c.text)), c.found) << c.query << " in " << c.text;
    }
    const PinyinOrMeaningQuery either(QStringLiteral("yinhang"));
    EXPECT_TRUE(either.Matches(QStringLiteral("yín háng"), QStringLiteral("bank")));
    EXPECT_FALSE(either.Matches(QStringLiteral("xué xí"), QStringLiteral("to study")));
    // No syllable of the reading fits bank, so this match comes from the meaning alone.
    EXPECT_TRUE(PinyinOrMeaningQuery(QStringLiteral("bank"))
                    .Matches(QStringLiteral("yín háng"), QStringLiteral("bank")));
    // Punctuation leaves nothing to search for, which callers can tell from IsEmpty.
    EXPECT_TRUE(PinyinOrMeaningQuery(QStringLiteral("?!")).IsEmpty());
}

} // namespace
