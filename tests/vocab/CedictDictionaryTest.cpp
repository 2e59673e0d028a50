// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the shared CC-CEDICT dictionary: readings with meanings, words containing a text.
#include "CedictDictionary.h"
#include "Pinyin.h"
#include "ProgramFolder.h"
#include "VocabularyStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the dictionary over a small fixture file and a two-line file with damaged bytes, then
// reaches it through the store and by a path that does not exist. Exact words are asked with
// Lookup, longer words holding a text with WordsContaining. The expected lists follow the order of
// the lines in the fixture, so moving or adding lines there changes results here. One test builds
// its expectations from the raw file instead, and so follows the fixture by itself.
const QString kSmall = QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8");

TEST(CedictDictionary, LooksUpEveryReadingInEitherScript) {
    CedictDictionary dictionary(kSmall);
    const QList<CedictEntry> shuo = dictionary.Lookup(u"说");
    ASSERT_EQ(shuo.size(), 3); // 說 shui4, 說 shuo1 and the variant 説
    // The whole entry is compared once: both scripts, the numbered and the marked reading, and the
    // meanings. The other two are told apart by one field each.
    EXPECT_EQ(shuo[0], (CedictEntry{u"說"_s, u"说"_s, u"shui4"_s, u"shuì"_s, {u"to persuade"_s}}));
    EXPECT_EQ(shuo[1].Pinyin, u"shuō"_s);
    EXPECT_EQ(shuo[1].Meanings.first(), u"to speak; to talk; to say"_s);
    EXPECT_EQ(shuo[2].Traditional, u"説"_s);

    const QList<CedictEntry> bank = dictionary.Lookup(u"銀行");
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(bank[0].Simplified, u"银行"_s);
    EXPECT_EQ(bank[0].Meanings, (QStringList{u"bank"_s, u"CL:家[jia1],個|个[ge4]"_s}));

    // A word the fixture lacks and an empty text both give an empty list, not an error.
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
    // Six is below the limit of 10, so this is the full count and not a cut-off one.
    EXPECT_EQ(dictionary.WordsContaining(u"銀", 10).size(), 6) << "traditional text finds too";
    EXPECT_TRUE(dictionary.WordsContaining(u"行", 0).isEmpty());
}

// The index from characters to entries finds exactly what a scan of every line finds, in the
// same order and up to the same limit, for every character and pair of characters of the file.
TEST(CedictDictionary, WordsContainingMatchesAScanOfEveryLine) {
    QFile file(kSmall);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<std::pair<QString, QString>> forms; // traditional, simplified
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The text after the last line break is empty and splits into a single part, so the size
        // test drops it along with anything too short to hold both forms.
        if (!line.startsWith('#') && parts.size() > 2)
            forms.append({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])});
    }
    QStringList keys;
    for (const auto& [traditional, simplified] : forms) {
        for (const QString& form : {traditional, simplified}) {
            for (qsizetype i = 0; i < form.size(); ++i) {
                keys.append(form.mid(i, 1));
                // At the last character this gives one character again: 银行 yields 银, 银行, 行, 行. The
                // repeats go before the comparison starts.
                keys.append(form.mid(i, 2));
            }
        }
    }
    keys.removeDuplicates();
    CedictDictionary dictionary(kSmall);
    for (const QString& key : keys) {
        // Limits 1 and 3 stop the search early wherever more lines match; 100 leaves room for long
        // lists.
        for (const int limit : {1, 3, 100}) {
            QStringList expected;
            for (const auto& [traditional, simplified] : forms) {
                // An entry is left out when either form is the key itself, and counts once even if
                // both forms contain it. For 行 with limit 3 this gives 旅行, 行人, 进行, and later lines
                // are passed over.
                if (expected.size() < limit && traditional != key && simplified != key &&
                    (traditional.contains(key) || simplified.contains(key)))
                    expected.append(simplified);
            }
            QStringList found;
            for (const CedictEntry& e : dictionary.WordsContaining(key, limit))
                found.append(e.Simplified);
            EXPECT_EQ(found, expected) << key.toStdString() << ", limit " << limit;
        }
    }
    // The first entry listed for 说 is shui4, so this answer cannot come from simply taking the
    // first line found.
    EXPECT_EQ(dictionary.ReadingOf(u"说"), "shuo1") << "the same reading through the index";
}

// A byte that starts no character is skipped, so the characters after it are still found.
TEST(CedictDictionary, WordsContainingPastABrokenByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cedict.u8"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first form opens with a three-byte UTF-8 character cut off after two bytes, and the
    // second ends in FF, a byte UTF-8 never uses. The other line puts a four-byte character before
    // 行, so the step from one character to the next must fit each length.
    file.write("\xE4\xB8\xE8\xA1\x8C\xE4\xBA\xBA \xE8\xA1\x8C\xE4\xBA\xBA\xFF "
               "[xing2 ren2] /pedestrian/\r\n"
               "\xF0\x9F\x98\x80\xE8\xA1\x8C \xF0\x9F\x98\x80\xE8\xA1\x8C [x xing2] /x/\r\n");
    // Closing writes out what QFile still buffers; the dictionary opens the same path next.
    file.close();
    CedictDictionary dictionary(path);
    EXPECT_EQ(dictionary.WordsContaining(u"行", 10).size(), 2);
    // The stray bytes keep both forms from being equal to 行人, so the line counts as containing the
    // text rather than being the word itself.
    EXPECT_EQ(dictionary.WordsContaining(u"行人", 10).size(), 1);
    EXPECT_EQ(dictionary.WordsContaining(u"\U0001F600", 10).size(), 1);
    EXPECT_TRUE(dictionary.WordsContaining(u"银", 10).isEmpty());
}

TEST(CedictDictionary, SharedPerFileAndQuietWithoutOne) {
    TestProgramFolder folder;
    const VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key(),
                                folder.File(u"dict/cedict_ts.u8"_s));
    const std::shared_ptr<CedictDictionary> dictionary = store.Dictionary();
    EXPECT_EQ(store.PinyinOf(u"银行"_s), u"yín háng"_s);
    EXPECT_EQ(store.Dictionary(), dictionary) << "the store's pinyin reads the same object";
    // A separate PinyinDictionary on the same path also gets this object, so sharing goes by file
    // and not by store.
    EXPECT_EQ(PinyinDictionary(folder.File(u"dict/cedict_ts.u8"_s)).Dictionary(), dictionary);
    EXPECT_GT(dictionary->MeaningBytes(), 0);

    CedictDictionary missing(u"/no/such/cedict.u8"_s);
    // Construction succeeds without the file; callers can ask IsAvailable, and searches simply
    // find nothing.
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_TRUE(missing.Lookup(u"银行").isEmpty());
    EXPECT_TRUE(missing.WordsContaining(u"银", 5).isEmpty());
}

} // namespace
