// SPDX-License-Identifier: GPL-3.0-or-later
// Pinyin as it is written, the tones of syllables and characters, and the tone changes of 不 and
// 一 that the voice is given.
#include "PinyinWriting.h"
#include "PinyinTones.h"
#include "SpeechText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(WrittenPinyin, JoinsAWordsSyllablesKeepingTheListsTonesAndCapitals) {
    const struct {
        const char16_t* pinyin;
        const char16_t* written;
    } cases[] = {
        {u"xué xí", u"xuéxí"},           // 学习
        {u"yī diǎn r", u"yīdiǎnr"},      // 一点儿 as the list writes it: its tones kept
        {u"yì diǎnr", u"yìdiǎnr"},       // and with the spoken tone, when a list gives that
        {u"nǎ r", u"nǎr"},               // 哪儿
        {u"Xī ān", u"Xī'ān"},            // 西安
        {u"tiān ān mén", u"tiān'ānmén"}, // 天安门
        {u"nǚ ér", u"nǚ'ér"},            // 女儿
        {u"dōng xi", u"dōngxi"},         // 东西
        {u"dǎ lán qiú", u"dǎlánqiú"},    // 打篮球
        {u"bù kè qi", u"bùkèqi"},        // 不客气
        {u"xuéxí", u"xuéxí"},            // already written so
        {u"tiānānmén", u"tiān'ānmén"},   // run together without the apostrophe
        {u"xue2 xi2", u"xuéxí"},         // numbered
        {u"nu:3 er2", u"nǚ'ér"},         // CC-CEDICT's numbered form
        {u"na3 r5", u"nǎr"},
        {u"Xi1an1", u"Xī'ān"},
        {u"Xue2 xi2 Qiang2 guo2", u"Xuéxí Qiángguó"}, // a capital starts a name of its own
        {u"Běi jīng Dà xué", u"Běijīng Dàxué"},
        {u"lv4 shi1", u"lǜshī"},
        {u"yi\u0301n ha\u0301ng", u"yínháng"}, // combining tone marks
        {u"Mǎkè·Tǔwēn", u"Mǎkè·Tǔwēn"},        // separators stay
        {u"hǎo / hào", u"hǎo / hào"},          // two readings stay two
        {u"yī biān … yī biān", u"yībiān … yībiān"},
        {u"wǒ men qù xué xiào ba", u"wǒ men qù xué xiào ba"}, // a sentence keeps its blanks
        {u"see 学习", u"see 学习"},                           // no pinyin
        {u"OK", u"OK"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrittenPinyin(QString::fromUtf16(c.pinyin)), QString::fromUtf16(c.written))
            << QString::fromUtf16(c.pinyin).toStdString();
}

TEST(WrittenPinyin, PiecesCarryTheToneOfTheirSyllable) {
    const QList<PinyinPiece> yidianr = {{u"yī"_s, 1}, {u"diǎn"_s, 3}, {u"r"_s, 3}};
    EXPECT_EQ(WrittenPinyinPieces(u"yī diǎn r"), yidianr);
    const QList<PinyinPiece> xian = {{u"Xī"_s, 1}, {u"'"_s, 0}, {u"ān"_s, 1}};
    EXPECT_EQ(WrittenPinyinPieces(u"Xī ān"), xian);
    const QList<PinyinPiece> mama = {{u"mā"_s, 1}, {u"ma"_s, 5}};
    EXPECT_EQ(WrittenPinyinPieces(u"mā ma"), mama);
    // Without a single tone the tones are not known: no syllable is neutral.
    const QList<PinyinPiece> untoned = {{u"ni"_s, 0}, {u"hao"_s, 0}};
    EXPECT_EQ(WrittenPinyinPieces(u"ni hao"), untoned);
}

TEST(CharacterTones, PairCharactersWithTheirSyllables) {
    const struct {
        const char16_t* word;
        const char16_t* pinyin;
        QList<int> tones;
    } cases[] = {
        {u"你好", u"nǐ hǎo", {3, 3}},
        {u"妈妈", u"māma", {1, 5}},
        {u"一点儿", u"yī diǎn r", {1, 3, 3}}, // erhua 儿 with the syllable it ends
        {u"女儿", u"nǚ ér", {3, 2}},          // 儿 as a syllable of its own
        {u"卡/卡片", u"kǎ kǎ piàn", {3, 0, 3, 4}},
        {u"你好", u"nǐ", {0, 0}}, // the reading does not pair up
        {u"你好", u"ni hao", {0, 0}},
        {u"𠮷野", u"jí yě", {2, 2, 3}}, // a character outside the base plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterTones(QString::fromUtf16(c.word), QString::fromUtf16(c.pinyin)), c.tones)
            << QString::fromUtf16(c.word).toStdString();
}

// The voice says 不 and 一 as they are spoken; the entry's own pinyin stays as the list wrote it.
TEST(SpokenToneChanges, BuAndYiChangeBeforeTheToneThatFollows) {
    const struct {
        const char16_t* word;
        const char16_t* pinyin;
        const char16_t* spoken;
    } cases[] = {
        {u"不客气", u"bù kè qi", u"bu2 ke4 qi5"},
        {u"不是", u"bù shì", u"bu2 shi4"},
        {u"不好", u"bù hǎo", u"bu4 hao3"},
        {u"一个", u"yī gè", u"yi2 ge4"},
        {u"一个", u"yī ge", u"yi2 ge5"},
        {u"一天", u"yī tiān", u"yi4 tian1"},
        {u"一起", u"yī qǐ", u"yi4 qi3"},
        {u"一点儿", u"yī diǎn r", u"yi4 dian3r"},
        {u"第一", u"dì yī", u"di4 yi1"},
        {u"统一", u"tǒng yī", u"tong3 yi1"},
        {u"十一", u"shí yī", u"shi2 yi1"},
        {u"一月", u"yī yuè", u"yi1 yue4"},
        {u"一百", u"yī bǎi", u"yi4 bai3"},
        {u"万一", u"wàn yī", u"wan4 yi1"},
        {u"对不起", u"duì bu qǐ", u"dui4 bu5 qi3"}, // a neutral 不 stays
        {u"一", u"yī", u"yi1"},
        {u"不", u"bù", u"bu4"},
        {u"一样", u"yí yàng", u"yi2 yang4"}, // already written as spoken
        {u"不客气", u"bu4 ke4", u"bu4 ke4"}, // does not pair up: left alone
    };
    for (const auto& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        EXPECT_EQ(SpeechTextForEntry(word, QString::fromUtf16(c.pinyin), true, {}),
                  QString::fromUtf16(c.spoken))
            << word.toStdString();
    }
    // Running text through the dictionary's reading, pauses kept.
    const PinyinSource dictionary = [](const QString&) { return u"bù shì, yī gè"_s; };
    EXPECT_EQ(SpeechTextForText(u"不是，一个"_s, true, dictionary), u"bu2 shi4, yi2 ge4"_s);
}

} // namespace
