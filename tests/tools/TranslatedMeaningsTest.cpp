// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of meanings in French from CFDICT: the senses of one reading, the gloss of a list, the
// offline lookup (French first, then English) and the import's filled meanings.
#include "TranslatedMeanings.h"
#include "CedictDictionary.h"
#include "CedictOffline.h"
#include "DictionaryLookup.h"
#include "OfflineSource.h"
#include "TextTranslator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kCfdict = QStringLiteral(LINGTIDE_FIXTURE_DIR "/cfdict_small.u8");
const QString kCedict = QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8");

// The gloss of each word and reading as a shipped list in French has it; empty: English kept.
TEST(TranslatedMeanings, TheGlossIsThatOfTheEntryWithTheListsReading) {
    CedictDictionary cfdict(kCfdict);
    const struct {
        const char* word;
        const char* reading;
        const char* gloss;
    } cases[] = {
        {"学习", "xue2 xi2", "étudier; apprendre"},
        {"銀行", "yin2 hang2", "banque"}, // the traditional form finds it too
        {"行", "hang2", "classe; sorte; rang; maison de commerce"},
        // The first meanings up to 60 characters, none cut.
        {"行", "xing2", "marcher; agir; faire; pratiquer; appliquer; d'accord"},
        {"出来", "chu1 lai2", "émerger; apparaître"},                  // CFDICT writes it chu5 lai5
        {"哪儿", "na3 r5", "où ?"},                                    // na3 r
        {"一月", "yi1 yue4", "janvier; le premier mois lunaire"},      // Yi1 yue4
        {"李", "li3", "prune; prêt à voyager; Lee; (nom de famille)"}, // the surname last
        {"好吃", "hao3 chi1", ""},                                     // hao4 chi1 is another word
        {"行", "heng2", ""},
        {"电脑", "dian4 nao3", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslatedGloss(cfdict, QString::fromUtf8(c.word), QString::fromUtf8(c.reading)),
                  QString::fromUtf8(c.gloss))
            << c.word << " " << c.reading;
    }
}

TEST(TranslatedMeanings, TheImportFillsInFrenchFirst) {
    CedictDictionary cfdict(kCfdict);
    CedictDictionary cedict(kCedict);
    EXPECT_EQ(TranslatedMeaningOf(cfdict, cedict, QStringLiteral("银行"), OfflineMeaningChars),
              QStringLiteral("banque"));
    EXPECT_EQ(TranslatedMeaningOf(cfdict, cedict, QStringLiteral("学习"), OfflineMeaningChars),
              QStringLiteral("étudier; apprendre"));
    // CFDICT lacks the word: the caller fills in English.
    EXPECT_TRUE(
        TranslatedMeaningOf(cfdict, cedict, QStringLiteral("你好"), OfflineMeaningChars).isEmpty());
}

// Translates by marking the text, and counts its calls.
class MarkingTranslator final : public TextTranslator {
public:
    TranslationResult Translate(const QString& text, const QString&, const QString&) override {
        ++calls;
        return {QStringLiteral("[T]") + text, {}};
    }
    int calls = 0;
};

class FrenchLookup : public ::testing::Test {
protected:
    std::shared_ptr<CedictDictionary> cedict = std::make_shared<CedictDictionary>(kCedict);
    std::shared_ptr<CedictDictionary> cfdict = std::make_shared<CedictDictionary>(kCfdict);
};

// The French senses of a reading come first, then the English ones; the examples too.
TEST_F(FrenchLookup, FrenchSensesComeFirstThenEnglish) {
    const CedictOffline french(cedict, cfdict, QStringLiteral("fr"));
    const QList<OfflineReading> bank = OfflineReadings(french, QStringLiteral("银行"));
    ASSERT_FALSE(bank.isEmpty());
    EXPECT_EQ(bank[0].Pinyin, QStringLiteral("yín háng"));
    EXPECT_EQ(bank[0].Meanings, QStringLiteral("banque; bank"));
    EXPECT_EQ(bank[0].MeasureWords, QStringList({QStringLiteral("家"), QStringLiteral("个")}));

    bool sawBank = false;
    for (const OfflineExample& e : OfflineExamples(french, QStringLiteral("银"))) {
        if (e.Word == u"银行") {
            sawBank = true;
            EXPECT_TRUE(e.Meanings.startsWith(QStringLiteral("banque")))
                << e.Meanings.toStdString();
        }
    }
    EXPECT_TRUE(sawBank);

    // Without CFDICT, English as before.
    const CedictOffline english(cedict);
    EXPECT_EQ(OfflineReadings(english, QStringLiteral("银行")).value(0).Meanings,
              QStringLiteral("bank"));
    EXPECT_TRUE(english.TranslatedLanguage().isEmpty());
}

// Meanings that come in the interface's language are not handed to the translator again; in
// another interface language they are translated as before.
TEST_F(FrenchLookup, FrenchMeaningsAreNotTranslatedAgain) {
    const CedictOffline french(cedict, cfdict, QStringLiteral("fr"));
    MarkingTranslator translator;
    DictionaryLookup inFrench({}, QStringLiteral("fr"), {}, &translator, &french);
    const LookupResult r = inFrench.Lookup(QStringLiteral("银行"), LookupSource::Offline);
    EXPECT_TRUE(r.Definition.startsWith(QStringLiteral("yínháng: banque; bank")))
        << r.Definition.toStdString();
    EXPECT_EQ(translator.calls, 0);

    const CedictOffline english(cedict);
    DictionaryLookup inGerman({}, QStringLiteral("de"), {}, &translator, &english);
    EXPECT_TRUE(inGerman.Lookup(QStringLiteral("银行"), LookupSource::Offline)
                    .Definition.contains(QStringLiteral("[T]bank")));
    EXPECT_GT(translator.calls, 0);
}

} // namespace
