// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeSource: a character's line of the stroke data the build started from, for tests that
// compare what the program draws or reads with the source outlines. The test target defines
// LINGTIDE_STROKES_JSONL, the path of that file.
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The character's JSON object; empty when the file or the character is missing.
inline QJsonObject StrokeSourceLineOf(const QString& character) {
    QFile file(QStringLiteral(LINGTIDE_STROKES_JSONL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = "{\"character\":\"" + character.toUtf8() + '"';
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith(key))
            return QJsonDocument::fromJson(line).object();
    }
    return {};
}
