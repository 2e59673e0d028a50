// The graded vocabularies as staged by the build: common words carry their official reading,
// not a surname or a rare reading that happens to come first in the dictionary.
#include "DictDB.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>

namespace {

struct Reading {
    const char16_t* Vocabulary;
    const char16_t* Word;
    const char16_t* Pinyin;
    const char16_t* ExplanationStart; // blank: not checked
};

// Several of these once came out wrong: 白 as the surname Bái, 都 as dū, 吧 as bā.
const Reading kReadings[] = {
    {u"LingtideLevel1", u"都", u"dōu", u"all"},   {u"LingtideLevel1", u"的", u"de", u""},
    {u"LingtideLevel1", u"了", u"le", u""},       {u"LingtideLevel1", u"大", u"dà", u"big"},
    {u"LingtideLevel2", u"白", u"bái", u"white"}, {u"LingtideLevel2", u"吧", u"ba", u""},
    {u"LingtideLevel2", u"还", u"hái", u""},      {u"LingtideLevel2", u"长", u"cháng", u""},
};

class ShippedVocabulary : public ::testing::TestWithParam<Reading> {};

TEST_P(ShippedVocabulary, WordHasItsOfficialReading) {
    const Reading r = GetParam();
    const QString data = QStringLiteral(LINGTIDE_STAGE_DIR "/data");
    ASSERT_TRUE(QDir(data).exists()) << "the build did not stage " << data.toStdString();
    TDictDB db(data, TestProgramFolder::Key());
    QStringList words, pinyins, explanations;
    const LoadResult result =
        db.LoadWordLists(QString::fromUtf16(r.Vocabulary), words, pinyins, explanations);
    ASSERT_TRUE(result.Ok()) << result.Message.toStdString();

    const QString word = QString::fromUtf16(r.Word);
    const qsizetype at = words.indexOf(word);
    ASSERT_GE(at, 0) << word.toStdString() << " is missing";
    EXPECT_EQ(pinyins[at], QString::fromUtf16(r.Pinyin)) << word.toStdString();
    const QString start = QString::fromUtf16(r.ExplanationStart);
    if (!start.isEmpty()) {
        EXPECT_TRUE(explanations[at].startsWith(start))
            << word.toStdString() << ": " << explanations[at].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(GradedLists, ShippedVocabulary, ::testing::ValuesIn(kReadings),
                         [](const ::testing::TestParamInfo<Reading>& info) {
                             // Test names are ASCII: the vocabulary and the row of the table.
                             return QString::fromUtf16(info.param.Vocabulary).toStdString() + "_" +
                                    std::to_string(info.index);
                         });

// Where the official list gives one word two readings, both are entries of their own.
TEST(ShippedVocabularies, AWordWithTwoOfficialReadingsIsTwoEntries) {
    TDictDB db(QStringLiteral(LINGTIDE_STAGE_DIR "/data"), TestProgramFolder::Key());
    QStringList words, pinyins, explanations;
    ASSERT_TRUE(
        db.LoadWordLists(QStringLiteral("HSK 3.0 Level 1"), words, pinyins, explanations).Ok());
    QStringList readings;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"还")
            readings << pinyins[i];
    }
    EXPECT_EQ(readings.size(), 2);
    EXPECT_TRUE(readings.contains(QStringLiteral("hái")));
    EXPECT_TRUE(readings.contains(QStringLiteral("huán")));
}

} // namespace
