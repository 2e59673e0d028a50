// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of Qt's own texts in the interface language.
#include "LingtideApplication.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Reads the Cancel caption from a newly made button box before, during and after a translator is
// installed on the shared application object. A new box is needed for each reading, because the
// caption is fetched when the button is created.
QString CancelText() {
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(QtTranslations, StandardButtonsSpeakEveryInterfaceLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed in " << folder.toStdString()
                     << " (qt6-translations-l10n, from scripts/setup-deps)";
    // The table below proves nothing unless the caption starts out in English.
    ASSERT_EQ(CancelText(), QStringLiteral("Cancel"));
    const struct {
        const char* id;
        QString cancel;
    } cases[] = {
        {"de", QStringLiteral("Abbrechen")},  {"fr", QStringLiteral("Annuler")},
        {"es", QStringLiteral("Cancelar")},   {"ru", QStringLiteral("Отмена")},
        {"ja", QStringLiteral("キャンセル")}, {"ko", QStringLiteral("취소")},
        {"ar", QStringLiteral("ألغِ")},
    };
    for (const auto& c : cases) {
        QTranslator* translator = InstallQtTranslations(*qApp, QLatin1String(c.id));
        ASSERT_NE(translator, nullptr) << c.id;
        EXPECT_EQ(CancelText(), c.cancel) << c.id;
        // Each translator is removed and deleted before the next is installed, so a language that
        // fails to load cannot pass on an earlier one's text, and the last check sees English
        // again.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
}

TEST(QtTranslations, ALanguageWithoutQtTranslationsLeavesTheEnglishTexts) {
    EXPECT_EQ(InstallQtTranslations(*qApp, QStringLiteral("xx")), nullptr);
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
}

} // namespace
