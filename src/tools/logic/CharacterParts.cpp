// SPDX-License-Identifier: GPL-3.0-or-later
// CharacterParts: a character's line of the parts table, read into its fields.
#include "CharacterParts.h"

// Splits a decomposition into its distinct characters, and reads a table line into fields that
// include those parts. It works on whole code points, because a rare character can take two
// QChars.
QStringList ComponentsOf(const QString& decomposition) {
    QStringList parts;
    for (const uint code : decomposition.toUcs4()) {
        const bool description = code >= 0x2FF0 && code <= 0x2FFF;
        if (description || code == 0xFF1F || code == u'?' || code <= 0x20)
            continue;
        const char32_t c = code;
        const QString part = QString::fromUcs4(&c, 1);
        if (!parts.contains(part))
            parts.append(part);
    }
    return parts;
}

QString CharacterPartsTable::PathIn(const QString& programFolder) {
    // No separator is added, so programFolder must end with one.
    return programFolder + QStringLiteral("dict/strokes/parts.tsv");
}

std::optional<CharacterParts> CharacterPartsTable::Of(const QString& character) const {
    const QList<QByteArray> f = lines_.Find(character);
    // A line needs its first three fields. The later ones may be missing and then read as empty,
    // so a line of four fields still gives a result with an empty Hint, Semantic and Phonetic.
    if (f.size() < 3)
        return std::nullopt;
    const auto field = [&f](int i) { return i < f.size() ? QString::fromUtf8(f[i]) : QString(); };
    CharacterParts parts;
    parts.Character = field(0);
    parts.Decomposition = field(1);
    parts.Components = ComponentsOf(parts.Decomposition);
    // A character that is only itself has no parts to show.
    parts.Components.removeAll(parts.Character);
    parts.Radical = field(2);
    parts.EtymologyType = field(3);
    parts.Hint = field(4);
    parts.Semantic = field(5);
    parts.Phonetic = field(6);
    return parts;
}
