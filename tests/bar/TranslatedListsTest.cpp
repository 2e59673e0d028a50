// SPDX-License-Identifier: GPL-3.0-or-later
// The HSK lists in French. The chooser on the staged program folder: with the French interface
// it offers the lists in French, each marked with how many of its words have French meanings; the
// six languages without a dictionary of their own are told once that meanings stay English. The
// bar plays the French version of the vocabulary named in the settings.
#include "BarCore.h"
#include "FindChild.h"
#include "MeaningLanguage.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "VocabularyChooser.h"
#include "VocabularyStore.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kStage = QStringLiteral(LINGTIDE_STAGE_DIR);

// Plays what the chooser chooses through the store, as the bar does.
class StoreBar : public ChooserHost {
public:
    explicit StoreBar(const QString& langId)
        : store(kStage + QStringLiteral("/data"), TestProgramFolder::Key()) {
        store.SetMeaningLanguage(MeaningLanguageOf(langId));
    }
    QString VocabularyInPlay() const override { return inPlay; }
    LoadResult ChooseVocabulary(const QString& name) override {
        inPlay = name;
        words.clear();
        explanations.clear();
        QStringList pinyins;
        return store.LoadWordLists(name, words, pinyins, explanations);
    }
    VocabularyStore& Store() override { return store; }

    VocabularyStore store;
    QString inPlay;
    QStringList words, explanations;
};

struct Chooser {
    explicit Chooser(const char* langId) : context(kStage), bar(QLatin1String(langId)) {
        context.LangId = QLatin1String(langId);
        context.OpenLanguageFile(context.LangId);
        window = std::make_unique<VocabularyChooser>(bar, context, nullptr);
        window->Refresh();
    }
    QComboBox* Combo() const { return Child<QComboBox>(window.get(), "ComboBox1"); }
    QString LabelOf(const QString& name) const {
        return Combo()->itemText(Combo()->findData(name));
    }

    ProgramContext context;
    StoreBar bar;
    std::unique_ptr<VocabularyChooser> window;
};

TEST(TranslatedChooser, TheFrenchInterfaceOffersTheFrenchHskLists) {
    Chooser french("fr");
    const std::optional<TranslatedList> level1 =
        french.bar.store.TranslatedListOf(QStringLiteral("HSK 3.0 Level 1"));
    ASSERT_TRUE(level1) << "the build did not stage data/fr";
    EXPECT_EQ(french.LabelOf(QStringLiteral("HSK 3.0 Level 1")),
              QStringLiteral("HSK 3.0, niveau 1 (%1 mots) \u2014 %2 en fran\u00e7ais")
                  .arg(level1->Entries)
                  .arg(level1->Translated));
    EXPECT_TRUE(french.LabelOf(QStringLiteral("LingtideLevel1")).endsWith(u"en fran\u00e7ais"));
    EXPECT_FALSE(
        Child<QLabel>(french.window.get(), "MeaningNote")->isVisibleTo(french.window.get()));

    // Choosing it plays French meanings under the list's own name.
    french.Combo()->setCurrentIndex(french.Combo()->findData(QStringLiteral("HSK 3.0 Level 1")));
    Child<QPushButton>(french.window.get(), "OkBtn")->click();
    EXPECT_EQ(french.bar.inPlay, QStringLiteral("HSK 3.0 Level 1"));
    const qsizetype study = french.bar.words.indexOf(QStringLiteral("学习"));
    ASSERT_GE(study, 0);
    EXPECT_EQ(french.bar.explanations[study], QStringLiteral("étudier; apprendre"));
}

TEST(TranslatedChooser, OtherLanguagesSayOnceThatMeaningsStayEnglish) {
    for (const char* langId : {"de", "en"}) {
        Chooser chooser(langId);
        const QLabel* note = Child<QLabel>(chooser.window.get(), "MeaningNote");
        const QString label = chooser.LabelOf(QStringLiteral("HSK 3.0 Level 1"));
        EXPECT_FALSE(label.contains(u'\u2014')) << langId << ": " << label.toStdString();
        const bool german = QLatin1String(langId) == QLatin1String("de");
        EXPECT_EQ(note->isVisibleTo(chooser.window.get()), german) << langId;
        if (german) {
            EXPECT_TRUE(note->text().startsWith(QStringLiteral("Die Bedeutungen sind englisch")));
            // The buttons move below the note, inside the window.
            const QPushButton* ok = Child<QPushButton>(chooser.window.get(), "OkBtn");
            EXPECT_GE(ok->y(), note->geometry().bottom());
            EXPECT_LE(ok->geometry().bottom(), chooser.window->height());
        }
    }
}

// The interface language alone decides which version the bar plays; the name stays the list's.
TEST(TranslatedLists, TheBarPlaysTheFrenchVersionForTheFrenchInterface) {
    for (const char* langId : {"fr", "de"}) {
        TestProgramFolder folder;
        VocabularyStore writer(folder.DataFolder(), TestProgramFolder::Key());
        const auto save = [&](const QString& path, const char* meaning) {
            const EntryTable rows = {{QStringLiteral("1"),
                                      QStringLiteral("学习"),
                                      QStringLiteral("xué xí"),
                                      QString::fromUtf8(meaning),
                                      {}}};
            ASSERT_TRUE(writer.SaveEntryTable(folder.File(path), rows).Ok);
        };
        QDir().mkpath(folder.File(QStringLiteral("data/fr")));
        folder.Write(QStringLiteral("data/fr/lists.tsv"), "HSK 3.0 Level 1\t1\t1\n");
        save(QStringLiteral("data/HSK 3.0 Level 1.qvl"), "to learn");
        save(QStringLiteral("data/fr/HSK 3.0 Level 1.qvl"), "étudier");
        folder.Write(QStringLiteral("data/config.ini"),
                     "[Vocab]\r\nCipherKey=mibako19970425\r\n[Init]\r\nDbName=HSK 3.0 Level 1\r\n");
        ProgramContext context(folder.Path());
        context.OpenConfigFile();
        context.LangId = QLatin1String(langId);
        RecordingSpeech speech;
        BarServices services;
        services.Speech = &speech;
        BarCore core(context, services);
        core.Create();
        EXPECT_EQ(core.Play().DbName(), QStringLiteral("HSK 3.0 Level 1"));
        EXPECT_EQ(core.Play().Explanations(),
                  QStringList({QLatin1String(langId) == QLatin1String("fr")
                                   ? QStringLiteral("étudier")
                                   : QStringLiteral("to learn")}))
            << langId;
    }
}

} // namespace
