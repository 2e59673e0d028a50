// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice is handed: pinyin in its written forms as numbered syllables, and the choice
// between the entry's pinyin, the dictionary's reading and the characters.
#include "SpeechText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NumberedSyllables, EveryWrittenFormBecomesNumberedSyllables) {
    const struct {
        const char16_t* pinyin;
        const char16_t* numbered;
    } cases[] = {
        {u"yín háng", u"yin2 hang2"},
        {u"xíng zǒu", u"xing2 zou3"},
        {u"nǚ ér", u"nv3 er2"},
        {u"nǚ'ér", u"nv3 er2"},
        {u"lǜ shī", u"lv4 shi1"},
        {u"dōng xi", u"dong1 xi5"}, // neutral tone without a mark
        {u"bù kè qi", u"bu4 ke4 qi5"},
        {u"yí huìr", u"yi2 hui4r"}, // erhua stays with its syllable
        {u"yīdiǎnr", u"yi1 dian3r"},
        {u"yi1 hui4 r5", u"yi1 hui4r"},       // CC-CEDICT writes erhua as a syllable of its own
        {u"Mǎkè·Tǔwēn", u"ma3 ke4 tu3 wen1"}, // a name: capitals and the middle dot
        {u"yin2hang2", u"yin2 hang2"},        // numbered and run together
        {u"lu:4", u"lv4"},
        {u"lv4 shi1", u"lv4 shi1"},
        {u"nv3 er2", u"nv3 er2"},
        {u"ma5", u"ma5"},
        {u"xuéxí", u"xue2 xi2"}, // marked and run together
        {u"Xī'ān", u"xi1 an1"},
        {u"fāngàn", u"fan1 gan4"}, // without an apostrophe, a syllable never starts with a
        {u"zhuāngshì", u"zhuang1 shi4"},
        {u"nǐ hǎo, shìjiè! zài jiàn", u"ni3 hao3, shi4 jie4. zai4 jian4"},
        {u"(yī) diǎnr / yì xiē", u"yi1 dian3r yi4 xie1"},
        {u"yi\u0301n ha\u0301ng", u"yin2 hang2"}, // tone marks as combining characters
        {u"", u""},
        {u"OK", u"ok"}, // no pinyin: kept as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberedSyllables(QString::fromUtf16(c.pinyin)), QString::fromUtf16(c.numbered))
            << QString::fromUtf16(c.pinyin).toStdString();
    }
}

TEST(SpeechText, EntryAndTextChooseTheirSource) {
    const PinyinSource dictionary = [](const QString& text) {
        return text == u"银行"_s         ? u"yín xíng"_s
               : text == u"我去银行。"_s ? u"wǒ qù yín háng。"_s
                                         : QString();
    };
    const struct {
        const char* what;
        QString word, pinyin;
        bool pinyinVoice;
        QString spoken;
    } cases[] = {
        {"the entry's own reading beats the dictionary's", u"银行"_s, u"yín háng"_s, true,
         u"yin2 hang2"_s},
        {"no pinyin: the dictionary's reading", u"银行"_s, QString(), true, u"yin2 xing2"_s},
        {"characters in the pinyin field count as none", u"银行"_s, u"银行"_s, true,
         u"yin2 xing2"_s},
        {"no reading anywhere: the characters", u"鑫"_s, QString(), true, u"鑫"_s},
        {"a voice that reads characters gets the word", u"银行"_s, u"yín háng"_s, false, u"银行"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeechTextForEntry(c.word, c.pinyin, c.pinyinVoice, dictionary), c.spoken)
            << c.what;

    EXPECT_EQ(SpeechTextForText(u"我去银行。"_s, true, dictionary), u"wo3 qu4 yin2 hang2"_s);
    EXPECT_EQ(SpeechTextForText(u"我去银行。"_s, false, dictionary), u"我去银行。"_s);
    EXPECT_EQ(SpeechTextForText(u"die Bank"_s, true, dictionary), u"die Bank"_s);
    EXPECT_EQ(WordToSpeak(u"(一)点儿/一些"_s), u"一点儿一些"_s);
}

} // namespace
