// SPDX-License-Identifier: GPL-3.0-or-later
// CharacterParts: what a character is made of (its components, radical and the hint of how it
// came to be), from dict/strokes/parts.tsv, which the build makes from Make Me a Hanzi.
#pragma once

#include "SortedLines.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CharacterParts {
    QString Character;
    QString Decomposition;  // an ideographic description sequence, "⿰女子"
    QStringList Components; // the characters in it, each once, in order: 女, 子
    QString Radical;
    QString EtymologyType; // "ideographic", "pictographic", "pictophonetic" or empty
    QString Hint;          // "A woman 女 with a son 子"
    QString Semantic;      // for a pictophonetic character: the part that gives the meaning
    QString Phonetic;      // and the part that gives the sound
};

// The characters of a description sequence, without the description characters (⿰, ⿱, …)
// and the marks of an unknown part ("？").
QStringList ComponentsOf(const QString& decomposition);

class CharacterPartsTable {
public:
    explicit CharacterPartsTable(const QString& path) : lines_(path) {}
    static QString PathIn(const QString& programFolder);
    bool IsAvailable() const { return lines_.IsAvailable(); }
    std::optional<CharacterParts> Of(const QString& character) const;

private:
    SortedLines lines_;
};
