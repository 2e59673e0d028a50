// SPDX-License-Identifier: GPL-3.0-or-later
// WordListRows: the rows of the word list and the position a row stands for.
#pragma once

#include "VocabularyNames.h"

#include <QStringList>

#include <functional>

#include <optional>

// One row per word, numbered from 1, with its pinyin as it is written: "3: 银行 [yínháng]--bank";
// a word without pinyin has no brackets.
QStringList WordListRows(const QStringList& words, const QStringList& pinyins,
                         const QStringList& explanations);

// Row index (0-based) alone, as WordListRows writes it; a view asks for the rows it shows.
QString WordListRow(int index, const QString& word, const QString& pinyin,
                    const QString& explanation);

// The tones of the start of row (0-based) as WordListRows writes it, for tone colours: the
// word's characters and the pinyin's syllables; the rest is left out.
QList<int> WordListRowTones(int row, const QString& word, const QString& pinyin);

// The 0-based position of the word a row shows: the number before its first ":", less one.
// Nothing when the row does not begin with a number of at least 1.
std::optional<int> WordListRowIndex(QStringView row);

// One line of the chooser: the vocabulary's name and what the user reads.
struct ChooserItem {
    QString Name;
    QString Label;
};
// The vocabularies as the chooser lists them: the HSK lists first, by standard and then level;
// then the others in the order given. Each is labelled with its display name and, when its
// count is known (not negative), with the count as labelled makes it ("HSK 2.0, level 1 (150
// words)"); an empty labelled leaves the count out.
QList<ChooserItem>
ChooserItems(const QStringList& names, const QList<int>& counts,
             const std::function<QString(const QString& name)>& displayName,
             const std::function<QString(const QString& label, int count)>& labelled);

// The entry of the vocabulary names to select: the one equal to the name in play, letter case
// included; -1 when none is.
int ChooserSelection(const QStringList& names, const QString& inPlay);
