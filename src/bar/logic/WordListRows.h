// WordListRows: the rows of the word list and the position a row stands for.
#pragma once

#include <QStringList>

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

// A shipped HSK list: its standard ("2.0", "3.0") and its levels.
struct HskList {
    QString Standard;
    int FirstLevel = 0;
    int LastLevel = 0;
};
// LingtideLevel1 … LingtideLevel4 are HSK 2.0 levels 1 to 4; the others are named
// "HSK 3.0 Level 2" or "HSK 3.0 Levels 7 to 9". Nothing for any other name.
std::optional<HskList> HskListOf(const QString& name);

// One line of the chooser: the vocabulary's name and what the user reads.
struct ChooserItem {
    QString Name;
    QString Label;
};
// The vocabularies as the chooser lists them: the HSK lists first, by standard and then level,
// labelled through levelPattern ("HSK %s, level %s"); then the others in the order given. Each
// label carries its word count through countPattern ("%s (%d words)") when the count is known
// (not negative). An empty pattern leaves that part out.
QList<ChooserItem> ChooserItems(const QStringList& names, const QList<int>& counts,
                                const QString& levelPattern, const QString& countPattern);

// The entry of the vocabulary names to select: the one equal to the name in play, letter case
// included; -1 when none is.
int ChooserSelection(const QStringList& names, const QString& inPlay);
