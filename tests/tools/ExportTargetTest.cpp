// SPDX-License-Identifier: GPL-3.0-or-later
// ExportTargetTest: the vocabulary name made from an imported file's, and the path Export
// proposes in the vocabulary folder.
#include "ExportTarget.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ExportTarget, NamesFromFilesAndTheProposedPath) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/home/me/MyWords.tsv", "MyWords"},
        {"/home/me/HSK-1 #2.apkg", "HSK 1 2"}, // "-" and "#" split bookmark and challenge lines
        {"/home/me/deck.v2.colpkg", "deck.v2"},
        {"/home/me/---.txt", "Vocabulary"},
        {"", "Vocabulary"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VocabularyNameFromFile(QString::fromUtf8(c.file), QStringLiteral("Vocabulary:")),
                  QString::fromUtf8(c.name))
            << c.file;

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString fallback = QStringLiteral("Vocabulary");
    EXPECT_EQ(ProposedExportPath(QStringLiteral("/home/me/MyWords.tsv"), data, fallback),
              data + QStringLiteral("/MyWords.qvl"));
    // A vocabulary of the folder opened in the editor is written back where it is.
    EXPECT_EQ(ProposedExportPath(data + QStringLiteral("/Mine.qvl"), data, fallback),
              data + QStringLiteral("/Mine.qvl"));
    EXPECT_EQ(ProposedExportPath(QStringLiteral("/elsewhere/Mine.qvl"), data, fallback),
              data + QStringLiteral("/Mine.qvl"));

    EXPECT_TRUE(InVocabularyFolder(data + QStringLiteral("/x.qvl"), data));
    EXPECT_TRUE(InVocabularyFolder(data + QStringLiteral("/../data/x.qvl"), data));
    EXPECT_FALSE(InVocabularyFolder(dir.filePath(QStringLiteral("x.qvl")), data));
    EXPECT_FALSE(InVocabularyFolder(data + QStringLiteral("/sub/x.qvl"), data));
}
