// WordListRows: the rows of the word list and the position a row stands for.
#pragma once

#include <QStringList>

#include <optional>

// One row per word, numbered from 1: "3: 银行--bank". The pinyin is not shown.
QStringList WordListRows(const QStringList& words, const QStringList& explanations);

// The 0-based position of the word a row shows: the number before its first ":", less one.
// Nothing when the row does not begin with a number of at least 1.
std::optional<int> WordListRowIndex(QStringView row);

// The entry of the vocabulary names to select: the one equal to the name in play, letter case
// included; -1 when none is.
int ChooserSelection(const QStringList& names, const QString& inPlay);
