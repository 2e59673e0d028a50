// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the clean-up of CC-CEDICT meanings for a learner and of the order of words by HSK
// level, frequency, kind and length.
#include "LearnerDefinition.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Readings in square brackets go, and of a pair "traditional|simplified" the second form stays. A
// bracketed remark is dropped only when it is about pronunciation; others carry sense and stay,
// even when they are the whole meaning.
TEST(LearnerDefinition, MeaningsLoseMarkupAndKeepTheirSense) {
    const struct {
        const char* raw;
        // Empty when the raw text holds nothing but a pronunciation note.
        const char* cleaned;
    } cases[] = {
        {"behavior; conduct (Taiwan pr. [xing4])", "behavior; conduct"},
        {"Taiwan pr. [fa3]", ""},
        {"also pr. [shui4]", ""},
        {"used in 自個兒|自个儿[zi4 ge3 r5]", "used in 自个儿"},
        {"you (informal, as opposed to courteous 您[nin2])",
         "you (informal, as opposed to courteous 您)"},
        {"(used with 得[de2] or 不[bu4] after a verb)", "(used with 得 or 不 after a verb)"},
        {"to understand clearly (variant of 瞭|了[liao3])",
         "to understand clearly (variant of 了)"},
        {"  bank  ", "bank"},
        {"(completed action marker)", "(completed action marker)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanMeaning(QString::fromUtf8(c.raw)), QString::fromUtf8(c.cleaned)) << c.raw;
}

TEST(LearnerDefinition, NotesAndMeasureWordsAreSetApart) {
    const LearnerMeanings bank =
        CleanMeanings({QStringLiteral("surname Yin"), QStringLiteral("bank"),
                       QStringLiteral("CL:家[jia1],個|个[ge4]")});
    // The surname comes first in the input but is moved behind the ordinary meaning.
    EXPECT_EQ(bank.Meanings, (QStringList{QStringLiteral("bank"), QStringLiteral("surname Yin")}));
    // The CL: entry is split at its commas and leaves the list of meanings. 個|个[ge4] gives 个.
    EXPECT_EQ(bank.MeasureWords, (QStringList{QStringLiteral("家"), QStringLiteral("个")}));
    EXPECT_TRUE(bank.VariantOf.isEmpty());

    // A bare reference leaves no meaning. Its text moves to the notes, and its target and reading
    // are also given separately, so that the word it points to can be found.
    const LearnerMeanings variant = CleanMeanings({QStringLiteral("old variant of 說|说[shuo1]")});
    EXPECT_TRUE(variant.Meanings.isEmpty());
    EXPECT_EQ(variant.Notes, QStringList{QStringLiteral("old variant of 说")});
    EXPECT_EQ(variant.VariantOf, QStringLiteral("说"));
    EXPECT_EQ(variant.VariantReading, QStringLiteral("shuo1"));
    EXPECT_TRUE(OnlyReferences({QStringLiteral("old variant of 說|说[shuo1]")}));
    // A measure word is no meaning either, so it does not turn the entry into more than a
    // reference.
    EXPECT_TRUE(OnlyReferences(
        {QStringLiteral("see 看見|看见[kan4 jian4]"), QStringLiteral("CL:個|个[ge4]")}));
    // "See you later!" is a meaning, not a reference.
    EXPECT_FALSE(OnlyReferences({QStringLiteral("See you later!")}));
    EXPECT_EQ(CleanMeanings({QStringLiteral("See you later!")}).Meanings.size(), 1);

    // Whole meanings up to about 80 characters; the first whatever its length.
    const QStringList long_{QString(90, u'a'), QStringLiteral("b")};
    // The first meaning has 90 characters and is kept whole; "b" no longer fits.
    EXPECT_EQ(WholeMeanings(long_), QString(90, u'a'));
    // 69 characters, 2 for "; " and 9 for the second meaning make exactly 80, which still fits. ";
    // c" would make 83.
    EXPECT_EQ(WholeMeanings({QString(69, u'a'), QStringLiteral("bcdefghij"), QStringLiteral("c")}),
              QString(69, u'a') + QStringLiteral("; bcdefghij"));
}

TEST(LearnerDefinition, LevelsFromTheTableOrderTheWords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hsk-levels.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Tabs separate the columns: word, reading, HSK 3.0 level, HSK 2.0 level and a last number. 行
    // has a line for each of two readings, and the line of 短 stops after the word.
    file.write("# comment\n行\txing2\t1\t4\t272\n行\thang2\t3\t0\t0\n短\n");
    // Closing writes out the buffered lines; Read opens the file by its path and would otherwise
    // miss them.
    file.close();
    const WordLevels levels = WordLevels::Read(path);
    // Without a reading the result is the xing2 line, not level 3 of hang2.
    EXPECT_EQ(levels.Of(QStringLiteral("行")).Hsk3, 1);
    EXPECT_EQ(levels.Of(QStringLiteral("行")).Hsk2, 4);
    EXPECT_EQ(levels.Of(QStringLiteral("行"), QStringLiteral("hang2")).Hsk3, 3);
    // The cut-off line gives no level, and it does not spoil the lines before it.
    EXPECT_FALSE(levels.Of(QStringLiteral("短")).Listed());
    EXPECT_TRUE(WordLevels::Read(dir.filePath(QStringLiteral("missing"))).IsEmpty());
    EXPECT_EQ(WordLevels::PathBeside(QStringLiteral("/x/dict/cedict_ts.u8")),
              QStringLiteral("/x/dict/hsk-levels.tsv"));

    // Listed (by HSK 3.0, then 2.0, then frequency), common, reference only, proper noun.
    const auto rank = [](int hsk3, int hsk2, int frequency, const char* word, const char* reading,
                         bool reference = false) {
        return RankOf({hsk3, hsk2, frequency}, QString::fromUtf8(word), QLatin1String(reading),
                      reference);
    };
    // Each row must rank strictly before the next. Level 0 means not listed, so 行李 (0, 3) follows
    // the words with an HSK 3.0 level, and 银行 (2, 1) precedes 进行 (2, 0). A smaller frequency
    // number goes first: 400 before 2385. Among unlisted words the shorter one leads, and the
    // capitals in its reading mark 中国银行 as a proper noun.
    const LearnerRank ordered[] = {
        rank(1, 0, 900, "爱", "ai4"),
        rank(2, 1, 0, "银行", "yin2 hang2"),
        rank(2, 0, 400, "进行", "jin4 xing2"),
        rank(2, 0, 2385, "旅行", "lu:3 xing2"),
        rank(0, 3, 0, "行李", "xing2 li5"),
        rank(0, 0, 0, "银行卡", "yin2 hang2 ka3"),
        rank(0, 0, 0, "投资银行", "tou2 zi1 yin2 hang2"),
        rank(0, 0, 0, "箇", "ge4", true),
        rank(0, 0, 0, "中国银行", "Zhong1 guo2 Yin2 hang2"),
    };
    // Starts at 1 because each row is compared with the one before it.
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_TRUE(ordered[i - 1] < ordered[i]) << i;
}

} // namespace
