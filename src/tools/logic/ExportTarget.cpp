// SPDX-License-Identifier: GPL-3.0-or-later
// ExportTarget: the proposed export path and the vocabulary folder test.
#include "ExportTarget.h"

#include "TextTools.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString UsableName(QString name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|#-");
    for (QChar& c : name) {
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return name.simplified();
}
} // namespace

QString VocabularyNameFromFile(const QString& path, const QString& fallback) {
    const QString name = UsableName(QFileInfo(path).completeBaseName());
    return name.isEmpty() ? UsableName(fallback) : name;
}

QString ProposedExportPath(const QString& importedPath, const QString& vocabularyFolder,
                           const QString& fallback) {
    if (!importedPath.isEmpty() && InVocabularyFolder(importedPath, vocabularyFolder) &&
        importedPath.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive))
        return QDir::cleanPath(importedPath);
    return QDir::cleanPath(vocabularyFolder) + QLatin1Char('/') +
           VocabularyNameFromFile(importedPath, fallback) + QStringLiteral(".qvl");
}

bool InVocabularyFolder(const QString& path, const QString& vocabularyFolder) {
    if (path.isEmpty() || vocabularyFolder.isEmpty())
        return false;
    const QFileInfo file(path);
    const QFileInfo folder(vocabularyFolder);
    // Symbolic links and "x/../" lead to the same folder as well.
    const QString a = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString b = folder.canonicalFilePath();
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(folder.absoluteFilePath());
}
