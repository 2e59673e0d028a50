// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of pinyin: tone marks, longest match, readings of single characters, fallbacks.
#include "Pinyin.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Pinyin, MarksTones) {
    const std::pair<const char*, const char*> cases[] = {
        {"hao3", "hǎo"},
        {"ma5", "ma"},
        {"lu:4", "lǜ"},
        {"nu:3", "nǚ"},
        {"lu:e4", "lüè"},
        {"gou3", "gǒu"},
        {"xiu1", "xiū"},
        {"gui4", "guì"},
        {"r5", "r"},
        {"Zhong1 guo2", "zhōng guó"},
        {"er2", "ér"},
        {"m2", "m"},
        {"A A zhi4", "a a zhì"},
    };
    for (const auto& [numbered, marked] : cases)
        EXPECT_EQ(PinyinDictionary::MarkTones(QString::fromUtf8(numbered)),
                  QString::fromUtf8(marked))
            << numbered;
}

TEST(Pinyin, WordsFirstThenCharactersThenIcu) {
    PinyinDictionary dictionary(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"));
    const std::pair<const char*, const char*> cases[] = {
        {"银行", "yín háng"},
        {"长城", "cháng chéng"}, // a name's capital letter is not kept
        {"头发", "tóu fa"},
        {"說話", "shuō huà"}, // traditional characters are keys too
        {"说", "shuō"},       // the reading compounds use most, not the first listed
        {"行", "xíng"},
        {"银行家", "yín háng jiā"},
        {"你好,Qt 6!", "nǐ hǎo ,Qt 6!"},
        {"我", "wǒ"}, // not in the small dictionary: ICU's reading
        {"", ""},
    };
    for (const auto& [text, pinyin] : cases)
        EXPECT_EQ(dictionary.PinyinOf(QString::fromUtf8(text)), QString::fromUtf8(pinyin)) << text;
}

TEST(Pinyin, WithoutDictionaryIcuStillAnswers) {
    PinyinDictionary dictionary(QStringLiteral("/no/such/cedict.u8"));
    EXPECT_EQ(dictionary.PinyinOf(QStringLiteral("你好")), QStringLiteral("nǐ hǎo"));
}

} // namespace
