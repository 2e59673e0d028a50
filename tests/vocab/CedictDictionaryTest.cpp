// Tests of the shared CC-CEDICT dictionary: readings with meanings, words containing a text.
#include "CedictDictionary.h"
#include "DictDB.h"
#include "Pinyin.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSmall = QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8");

TEST(CedictDictionary, LooksUpEveryReadingInEitherScript) {
    CedictDictionary dictionary(kSmall);
    const QList<CedictEntry> shuo = dictionary.Lookup(u"说");
    ASSERT_EQ(shuo.size(), 3); // 說 shui4, 說 shuo1 and the variant 説
    EXPECT_EQ(shuo[0], (CedictEntry{u"說"_s, u"说"_s, u"shui4"_s, u"shuì"_s, {u"to persuade"_s}}));
    EXPECT_EQ(shuo[1].Pinyin, u"shuō"_s);
    EXPECT_EQ(shuo[1].Meanings.first(), u"to speak; to talk; to say"_s);
    EXPECT_EQ(shuo[2].Traditional, u"説"_s);

    const QList<CedictEntry> bank = dictionary.Lookup(u"銀行");
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(bank[0].Simplified, u"银行"_s);
    EXPECT_EQ(bank[0].Meanings, (QStringList{u"bank"_s, u"CL:家[jia1],個|个[ge4]"_s}));

    EXPECT_TRUE(dictionary.Lookup(u"我们"_s).isEmpty());
    EXPECT_TRUE(dictionary.Lookup(QString()).isEmpty());
}

TEST(CedictDictionary, WordsContainingATextUpToALimit) {
    CedictDictionary dictionary(kSmall);
    QStringList words;
    for (const CedictEntry& e : dictionary.WordsContaining(u"行", 5))
        words.append(e.Simplified);
    EXPECT_EQ(words, (QStringList{u"旅行"_s, u"行人"_s, u"进行"_s, u"银行"_s, u"银行家"_s}))
        << "the word itself is not an example";
    EXPECT_EQ(dictionary.WordsContaining(u"行", 2).size(), 2);
    EXPECT_EQ(dictionary.WordsContaining(u"銀", 10).size(), 6) << "traditional text finds too";
    EXPECT_TRUE(dictionary.WordsContaining(u"行", 0).isEmpty());
}

TEST(CedictDictionary, SharedPerFileAndQuietWithoutOne) {
    TestProgramFolder folder;
    const TDictDB store(folder.DataFolder(), TestProgramFolder::Key(),
                        folder.File(u"dict/cedict_ts.u8"_s));
    const std::shared_ptr<CedictDictionary> dictionary = store.Dictionary();
    EXPECT_EQ(store.PinyinOf(u"银行"_s), u"yín háng"_s);
    EXPECT_EQ(store.Dictionary(), dictionary) << "the store's pinyin reads the same object";
    EXPECT_EQ(PinyinDictionary(folder.File(u"dict/cedict_ts.u8"_s)).Dictionary(), dictionary);
    EXPECT_GT(dictionary->MeaningBytes(), 0);

    CedictDictionary missing(u"/no/such/cedict.u8"_s);
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_TRUE(missing.Lookup(u"银行").isEmpty());
    EXPECT_TRUE(missing.WordsContaining(u"银", 5).isEmpty());
}

} // namespace
