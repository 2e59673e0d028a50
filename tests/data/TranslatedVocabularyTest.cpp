// SPDX-License-Identifier: GPL-3.0-or-later
// The HSK lists in French as staged by the build: the same words and readings as the English
// lists, French meanings from CFDICT (shipped unchanged, with its credit), and the table of how
// many words of each list have them.
#include "ProgramFolder.h"
#include "VocabularyStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <iostream>

namespace {

const QString kData = QStringLiteral(LINGTIDE_STAGE_DIR "/data");

struct Lists {
    QStringList Words, Pinyins, Explanations;
};

Lists Load(VocabularyStore& store, const QString& name) {
    Lists l;
    const LoadResult r = store.LoadWordLists(name, l.Words, l.Pinyins, l.Explanations);
    EXPECT_TRUE(r.Ok()) << name.toStdString() << ": " << r.Message.toStdString();
    return l;
}

QStringList TableLines() {
    QFile f(kData + QStringLiteral("/fr/lists.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'#'))
            lines.append(line);
    }
    return lines;
}

// Every shipped list has a French version with its words and readings in its order, and the
// table counts its entries; at least nine words in ten have French meanings.
TEST(FrenchVocabularies, FollowTheEnglishListsWordForWord) {
    VocabularyStore english(kData, TestProgramFolder::Key());
    VocabularyStore french(kData, TestProgramFolder::Key());
    french.SetMeaningLanguage(QStringLiteral("fr"));
    const QStringList table = TableLines();
    ASSERT_EQ(table.size(), 13) << "the build did not stage data/fr/lists.tsv";
    int hsk3Entries = 0, hsk3French = 0;
    for (const QString& line : table) {
        const QStringList f = line.split(u'\t');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        const std::string name = f[0].toStdString();
        const std::optional<TranslatedList> list = french.TranslatedListOf(f[0]);
        ASSERT_TRUE(list) << name;
        const Lists en = Load(english, f[0]);
        const Lists fr = Load(french, f[0]);
        EXPECT_EQ(fr.Words, en.Words) << name;
        EXPECT_EQ(fr.Pinyins, en.Pinyins) << name;
        EXPECT_EQ(list->Entries, fr.Words.size()) << name;
        EXPECT_GE(list->Translated * 10, list->Entries * 9) << name;
        EXPECT_LE(list->Translated, list->Entries) << name;
        for (qsizetype i = 0; i < fr.Explanations.size(); ++i) {
            const std::string where = name + ": " + fr.Words[i].toStdString();
            EXPECT_FALSE(fr.Explanations[i].isEmpty()) << where;
            EXPECT_FALSE(fr.Explanations[i].contains(u'[')) << where;
        }
        if (f[0].startsWith(QStringLiteral("HSK 3.0"))) {
            hsk3Entries += list->Entries;
            hsk3French += list->Translated;
        }
    }
    ASSERT_GT(hsk3Entries, 0);
    std::cout << "HSK 3.0 words with French meanings: " << hsk3French << " of " << hsk3Entries
              << " (" << 100.0 * hsk3French / hsk3Entries << "%)\n";
}

// With the French interface the bar, the search and the challenge read the French version
// under the list's own name; the English interface keeps English.
TEST(FrenchVocabularies, TheStoreReadsFrenchMeaningsForTheFrenchInterface) {
    const struct {
        const char* language;
        const char* study;
        const char* bank;
    } cases[] = {{"fr", "étudier", "banque"}, {"", "to learn", "bank"}};
    for (const auto& c : cases) {
        VocabularyStore store(kData, TestProgramFolder::Key());
        store.SetMeaningLanguage(QString::fromUtf8(c.language));
        const Lists level1 = Load(store, QStringLiteral("HSK 3.0 Level 1"));
        const Lists level2 = Load(store, QStringLiteral("HSK 3.0 Level 2"));
        const qsizetype study = level1.Words.indexOf(QStringLiteral("学习"));
        const qsizetype bank = level2.Words.indexOf(QStringLiteral("银行"));
        ASSERT_GE(study, 0);
        ASSERT_GE(bank, 0);
        EXPECT_TRUE(level1.Explanations[study].startsWith(QString::fromUtf8(c.study)))
            << c.language << ": " << level1.Explanations[study].toStdString();
        EXPECT_TRUE(level2.Explanations[bank].startsWith(QString::fromUtf8(c.bank)))
            << c.language << ": " << level2.Explanations[bank].toStdString();
    }
}

// CFDICT ships as it is published, with its licence and its credit line beside it.
TEST(FrenchVocabularies, CfdictShipsUnchangedWithItsCredit) {
    const QString credit = QStringLiteral(
        "CFDICT, Chine-Informations.com (http://www.chine-informations.com), CC BY-SA 3.0");
    for (const char* licence : {"/dict/LICENSE.cfdict", "/data/fr/LICENSE"}) {
        QFile f(QStringLiteral(LINGTIDE_STAGE_DIR) + QLatin1String(licence));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << licence;
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(credit)) << licence;
        EXPECT_TRUE(text.contains(QStringLiteral("creativecommons.org/licenses/by-sa/3.0")));
    }
    QFile shared(QStringLiteral(LINGTIDE_SOURCE_DIR "/../shared/data/cfdict/cfdict.u8"));
    if (!shared.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no shared CFDICT beside this checkout";
    QFile staged(QStringLiteral(LINGTIDE_STAGE_DIR "/dict/cfdict.u8"));
    ASSERT_TRUE(staged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(staged.readAll() == shared.readAll()) << "dict/cfdict.u8 differs from CFDICT";
}

} // namespace
