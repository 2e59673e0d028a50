// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the meaning language: readings compared across dictionaries, and the store reading
// a shipped list in French under its own name.
#include "MeaningLanguage.h"
#include "CedictDictionary.h"
#include "VocabularyStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(MeaningLanguage, OnlyFrenchHasMeaningsOfItsOwn) {
    EXPECT_EQ(MeaningLanguageOf(QStringLiteral("fr")), QStringLiteral("fr"));
    EXPECT_EQ(MeaningLanguageOf(QStringLiteral("FR")), QStringLiteral("fr"));
    for (const char* other : {"en", "de", "es", "ru", "ja", "ko", "ar", ""})
        EXPECT_TRUE(MeaningLanguageOf(QLatin1String(other)).isEmpty()) << other;
    EXPECT_EQ(MeaningDictionaryPath(QStringLiteral("/p/dict/cedict_ts.u8"), QStringLiteral("fr")),
              QStringLiteral("/p/dict/cfdict.u8"));
    EXPECT_TRUE(MeaningDictionaryPath(QStringLiteral("/p/dict/cedict_ts.u8"), QString()).isEmpty());
}

TEST(MeaningLanguage, ReadingsCompareAcrossTheDictionariesSpellings) {
    const struct {
        const char* a;
        const char* b;
        ReadingMatch match;
    } cases[] = {
        {"xue2 xi2", "xue2 xi2", ReadingMatch::Same},
        {"Yi1 yue4", "yi1 yue4", ReadingMatch::Same}, // a capital is no other reading
        {"lu:4", "lv4", ReadingMatch::Same},          // the spellings of ü
        {"l\u00fc4", "lu:4", ReadingMatch::Same},
        {"na3 r5", "na3 r", ReadingMatch::Same},           // erhua without a tone
        {"chu1 lai2", "chu5 lai5", ReadingMatch::Neutral}, // a neutral tone takes any
        {"dong1 xi1", "dong1 xi5", ReadingMatch::Neutral},
        {"hao3 chi1", "hao4 chi1", ReadingMatch::None}, // another tone is another word
        {"xue2 xi2", "xue2", ReadingMatch::None},
        {"hang2", "xing2", ReadingMatch::None},
        {"", "", ReadingMatch::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareReadings(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.match)
            << c.a << " / " << c.b;
        EXPECT_EQ(CompareReadings(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.match)
            << c.b << " / " << c.a;
    }
}

TEST(MeaningLanguage, ListLabelCarriesTheTranslatedCount) {
    EXPECT_EQ(TranslatedListLabel(QStringLiteral("HSK 3.0, niveau 1"), {500, 494},
                                  QStringLiteral("%s \u2014 %d en fran\u00e7ais")),
              QStringLiteral("HSK 3.0, niveau 1 \u2014 494 en fran\u00e7ais"));
    EXPECT_EQ(TranslatedListLabel(QStringLiteral("HSK"), {1, 1}, QString()), QStringLiteral("HSK"));
}

const QString kKey = QStringLiteral("mibako19970425");

class TranslatedStore : public ::testing::Test {
protected:
    // A vocabulary in folder/name.qvl whose one entry has the meaning given.
    void Vocabulary(const QString& folder, const QString& name, const QString& meaning) {
        QDir().mkpath(folder);
        VocabularyStore store(folder, kKey);
        const EntryTable rows = {
            {QStringLiteral("1"), QStringLiteral("学习"), QStringLiteral("xué xí"), meaning, {}}};
        ASSERT_TRUE(store.SaveEntryTable(folder + u'/' + name + QStringLiteral(".qvl"), rows).Ok);
    }
    void Table(const QString& folder, const QByteArray& text) {
        QFile f(folder + QStringLiteral("/lists.tsv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The one meaning the store reads for the vocabulary.
    static QString Meaning(VocabularyStore& store, const QString& name) {
        QStringList words, pinyins, explanations;
        store.LoadWordLists(name, words, pinyins, explanations);
        return explanations.value(0);
    }
    QString Dir(const char* relative) const { return dir.path() + u'/' + QLatin1String(relative); }

    QTemporaryDir dir;
};

// A portable folder: data/fr/ holds the French versions; only the lists its table names are read
// from there, and the names stay the lists' own (progress, bookmarks and challenges follow them).
TEST_F(TranslatedStore, TheFrenchVersionOfAListTakesItsPlaceUnderTheSameName) {
    Vocabulary(Dir("data"), QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("to study"));
    Vocabulary(Dir("data/fr"), QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("étudier"));
    Vocabulary(Dir("data"), QStringLiteral("Mine"), QStringLiteral("to learn"));
    Vocabulary(Dir("data/fr"), QStringLiteral("Mine"), QStringLiteral("apprendre"));
    Table(Dir("data/fr"), "# name\tentries\ttranslated\nHSK 3.0 Level 1\t1\t1\nbroken line\n"
                          "Mine\tone\t1\n");

    VocabularyStore store(Dir("data"), kKey);
    EXPECT_EQ(Meaning(store, QStringLiteral("HSK 3.0 Level 1")), QStringLiteral("to study"));
    EXPECT_FALSE(store.TranslatedListOf(QStringLiteral("HSK 3.0 Level 1")));

    store.SetMeaningLanguage(QStringLiteral("fr"));
    EXPECT_EQ(Meaning(store, QStringLiteral("HSK 3.0 Level 1")), QStringLiteral("étudier"));
    const std::optional<TranslatedList> list =
        store.TranslatedListOf(QStringLiteral("HSK 3.0 Level 1"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Entries, 1);
    EXPECT_EQ(list->Translated, 1);
    // A file the table does not name (its line is damaged) is never read in French.
    EXPECT_EQ(Meaning(store, QStringLiteral("Mine")), QStringLiteral("to learn"));
    EXPECT_FALSE(store.TranslatedListOf(QStringLiteral("Mine")));
    EXPECT_EQ(store.VocabularyNames,
              QStringList({QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("Mine")}));

    store.SetMeaningLanguage(QString());
    EXPECT_EQ(Meaning(store, QStringLiteral("HSK 3.0 Level 1")), QStringLiteral("to study"));
}

// Installed: the shipped folder holds both versions; a vocabulary the user keeps under a shipped
// list's name is the user's own and stays in its language.
TEST_F(TranslatedStore, AUsersOwnVocabularyOfThatNameWins) {
    Vocabulary(Dir("share"), QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("to study"));
    Vocabulary(Dir("share/fr"), QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("étudier"));
    Table(Dir("share/fr"), "HSK 3.0 Level 1\t1\t1\r\n");
    QDir().mkpath(Dir("user"));
    VocabularyStore store(Dir("user"), kKey);
    store.SetMeaningLanguage(QStringLiteral("fr"));
    store.SetShippedFolder(Dir("share"));
    EXPECT_EQ(Meaning(store, QStringLiteral("HSK 3.0 Level 1")), QStringLiteral("étudier"));
    EXPECT_TRUE(store.TranslatedListOf(QStringLiteral("HSK 3.0 Level 1")));

    Vocabulary(Dir("user"), QStringLiteral("HSK 3.0 Level 1"), QStringLiteral("my own"));
    EXPECT_EQ(Meaning(store, QStringLiteral("HSK 3.0 Level 1")), QStringLiteral("my own"));
    EXPECT_FALSE(store.TranslatedListOf(QStringLiteral("HSK 3.0 Level 1")));
}

// Without its dictionary file the meaning language has no dictionary, and no crash.
TEST_F(TranslatedStore, TheMeaningDictionaryIsTheFileBesideCedict) {
    QDir().mkpath(Dir("dict"));
    VocabularyStore store(Dir("data"), kKey, Dir("dict/cedict_ts.u8"));
    store.SetMeaningLanguage(QStringLiteral("fr"));
    EXPECT_EQ(store.MeaningDictionary(), nullptr);
    ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cfdict_small.u8"),
                            Dir("dict/cfdict.u8")));
    ASSERT_NE(store.MeaningDictionary(), nullptr);
    EXPECT_EQ(store.MeaningDictionary()->Lookup(u"银行").value(0).Meanings,
              QStringList({QStringLiteral("banque")}));
    store.SetMeaningLanguage(QString());
    EXPECT_EQ(store.MeaningDictionary(), nullptr);
}

} // namespace
