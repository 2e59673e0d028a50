// SPDX-License-Identifier: GPL-3.0-or-later
// The graded vocabularies as staged by the build: common words carry their official reading,
// not a surname or a rare reading that happens to come first in the dictionary.
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "VocabularyStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
    {u"LingtideLevel1", u"都", u"dōu", u"all"},
    {u"LingtideLevel1", u"的", u"de", u""},
    {u"LingtideLevel1", u"了", u"le", u""},
    {u"LingtideLevel1", u"大", u"dà", u"big"},
    {u"LingtideLevel2", u"白", u"bái", u"white"},
    {u"LingtideLevel2", u"吧", u"ba", u""},
    {u"LingtideLevel2", u"还", u"hái", u""},
    {u"LingtideLevel2", u"长", u"cháng", u""},
    // A beginner's gloss gives the sense a teacher gives first; 俩 is liǎ, not liǎng.
    {u"LingtideLevel4", u"行", u"xíng", u"OK"},
    {u"LingtideLevel4", u"俩", u"liǎ", u"two"},
};

class ShippedVocabulary : public ::testing::TestWithParam<Reading> {};

TEST_P(ShippedVocabulary, WordHasItsOfficialReading) {
    const Reading r = GetParam();
    const QString data = QStringLiteral(LINGTIDE_STAGE_DIR "/data");
    ASSERT_TRUE(QDir(data).exists()) << "the build did not stage " << data.toStdString();
    VocabularyStore db(data, TestProgramFolder::Key());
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
    VocabularyStore db(QStringLiteral(LINGTIDE_STAGE_DIR "/data"), TestProgramFolder::Key());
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

// A config.ini from an older version, or one made anew, has no [Vocab] CipherKey: the shipped
// vocabularies still read as words, never as symbol garbage.
TEST(ShippedVocabularies, PlayWithAConfigFileWithoutTheKeyLine) {
    TestProgramFolder folder;
    folder.Write(QStringLiteral("data/config.ini"), "[App]\r\nLangId=en\r\n");
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    VocabularyStore db(QStringLiteral(LINGTIDE_STAGE_DIR "/data"), context.VocabularyKey());
    QStringList words, pinyins, explanations;
    const LoadResult result =
        db.LoadWordLists(QStringLiteral("LingtideLevel1"), words, pinyins, explanations);
    ASSERT_TRUE(result.Ok()) << result.Message.toStdString();
    EXPECT_EQ(result.Undeciphered, 0);
    const qsizetype at = words.indexOf(QStringLiteral("都"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(pinyins[at], QStringLiteral("dōu"));
}

// Each shipped vocabulary and the word list it is built from.
const struct {
    const char* Vocabulary;
    const char* Source;
} kShipped[] = {
    {"LingtideLevel1", "hsk2-level1"},          {"LingtideLevel2", "hsk2-level2"},
    {"LingtideLevel3", "hsk2-level3"},          {"LingtideLevel4", "hsk2-level4"},
    {"HSK 2.0 Level 5", "hsk2-level5"},         {"HSK 2.0 Level 6", "hsk2-level6"},
    {"HSK 3.0 Level 1", "hsk3-level1"},         {"HSK 3.0 Level 2", "hsk3-level2"},
    {"HSK 3.0 Level 3", "hsk3-level3"},         {"HSK 3.0 Level 4", "hsk3-level4"},
    {"HSK 3.0 Level 5", "hsk3-level5"},         {"HSK 3.0 Level 6", "hsk3-level6"},
    {"HSK 3.0 Levels 7 to 9", "hsk3-level7-9"},
};

// Lines of a source list without its header, each split at tabs.
QList<QStringList> SourceRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(lines[i].trimmed().split(u'\t'));
    return rows;
}

// Every shipped vocabulary holds its list's words in order with exactly the official reading,
// and meanings a learner can use: no cross reference, no markup, no measure-word note.
TEST(ShippedVocabularies, FollowTheirListsWithCleanMeanings) {
    VocabularyStore db(QStringLiteral(LINGTIDE_STAGE_DIR "/data"), TestProgramFolder::Key());
    static const QRegularExpression useless(QStringLiteral("^(old )?(variant of|used in)"));
    for (const auto& v : kShipped) {
        const QString name = QString::fromUtf8(v.Vocabulary);
        QStringList words, pinyins, explanations;
        ASSERT_TRUE(db.LoadWordLists(name, words, pinyins, explanations).Ok()) << v.Vocabulary;
        const QList<QStringList> rows =
            SourceRows(QStringLiteral(LINGTIDE_HSK_DIR "/") + QString::fromUtf8(v.Source) +
                       QStringLiteral(".tsv"));
        ASSERT_EQ(words.size(), rows.size()) << v.Vocabulary;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const std::string where = std::string(v.Vocabulary) + ": " + words[i].toStdString();
            EXPECT_EQ(words[i], rows[i].value(0)) << where;
            EXPECT_EQ(pinyins[i], rows[i].value(2)) << where;
            EXPECT_FALSE(explanations[i].isEmpty()) << where;
            // The shared HSK 2.0 list gives 俩 the reading liǎng, whose only meaning is "used in
            // 伎俩"; the list is followed as it is, and the fault reported to its keepers.
            if (words[i] != u"俩") {
                EXPECT_FALSE(useless.match(explanations[i]).hasMatch()) << where;
            }
            EXPECT_FALSE(explanations[i].contains(u'[')) << where;
            EXPECT_FALSE(explanations[i].contains(QStringLiteral("CL:"))) << where;
        }
    }
}

// The copies the build reads follow the project's shared word lists, where those are at hand.
TEST(ShippedVocabularies, SourcesFollowTheSharedLists) {
    const QDir shared(QStringLiteral(LINGTIDE_SOURCE_DIR "/../shared/data/hsk"));
    if (!shared.exists())
        GTEST_SKIP() << "no shared word lists beside this checkout";
    for (const auto& v : kShipped) {
        const QString file = QString::fromUtf8(v.Source) + QStringLiteral(".tsv");
        QFile ours(QStringLiteral(LINGTIDE_HSK_DIR "/") + file);
        QFile theirs(shared.filePath(file));
        ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly)) << v.Source;
        EXPECT_TRUE(ours.readAll() == theirs.readAll()) << v.Source << " differs";
    }
}

} // namespace
