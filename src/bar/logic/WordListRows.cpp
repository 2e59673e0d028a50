// SPDX-License-Identifier: GPL-3.0-or-later
// WordListRows: building and reading the word list's rows.
#include "WordListRows.h"

#include "PinyinTones.h"
#include "PinyinWriting.h"
#include "TextTools.h"

#include <algorithm>
#include <tuple>
#include <vector>

// Turns parallel lists of words, pinyin and explanations into numbered row texts, reads a position
// back out of such a text, and orders the vocabularies for a chooser. WordListRowIndex undoes the
// numbering written here, and WordListRowTones counts out the same number, ": " and " [" as
// untoned characters. A change to this row format therefore has to be made in those two as well.
// Nothing is kept between calls.
QString WordListRow(int index, const QString& word, const QString& pinyin,
                    const QString& explanation) {
    const QString written = WrittenPinyin(pinyin.trimmed());
    return QString::number(index + 1) + QStringLiteral(": ") + word +
           (written.isEmpty() ? QString() : QStringLiteral(" [") + written + u']') +
           QStringLiteral("--") + explanation;
}

QStringList WordListRows(const QStringList& words, const QStringList& pinyins,
                         const QStringList& explanations) {
    QStringList rows;
    rows.reserve(words.size());
    // value(i) yields an empty string past the end, so a shorter pinyin or explanation list still
    // gives one row per word.
    for (qsizetype i = 0; i < words.size(); ++i)
        rows.append(WordListRow(int(i), words[i], pinyins.value(i), explanations.value(i)));
    return rows;
}

std::optional<int> WordListRowIndex(QStringView row) {
    const qsizetype colon = row.indexOf(u':');
    // Covers both no colon (-1) and a colon with nothing before it (0).
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    const int number = row.left(colon).toInt(&ok, 10);
    if (!ok || number < 1)
        return std::nullopt;
    return number - 1;
}

int ChooserSelection(const QStringList& names, const QString& inPlay) {
    return static_cast<int>(names.indexOf(inPlay));
}

QList<ChooserItem>
ChooserItems(const QStringList& names, const QList<int>& counts,
             const std::function<QString(const QString& name)>& displayName,
             const std::function<QString(const QString& label, int count)>& labelled) {
    struct Sorted {
        ChooserItem item;
        std::optional<HskList> hsk;
        qsizetype order;
    };
    std::vector<Sorted> sorted;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<HskList> hsk = HskListOf(names[i]);
        QString label = displayName ? displayName(names[i]) : names[i];
        // A missing count becomes -1, which is treated as unknown and leaves the label without a
        // number.
        const int count = counts.value(i, -1);
        if (count >= 0 && labelled)
            label = labelled(label, count);
        sorted.push_back({{names[i], label}, hsk, i});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.hsk.has_value() != b.hsk.has_value())
            return a.hsk.has_value();
        // Past the first test both entries have an HSK list or both lack one, so b.hsk holds a
        // value wherever a.hsk does. HSK lists equal in standard and first level keep their given
        // order, because the sort is stable.
        if (!a.hsk)
            return a.order < b.order;
        return std::tie(a.hsk->Standard, a.hsk->FirstLevel) <
               std::tie(b.hsk->Standard, b.hsk->FirstLevel);
    });
    QList<ChooserItem> items;
    for (const Sorted& s : sorted)
        items.append(s.item);
    return items;
}

QList<int> WordListRowTones(int row, const QString& word, const QString& pinyin) {
    const QString written = WrittenPinyin(pinyin.trimmed());
    // One zero for each character before the word: row 9 is written "10: " and gets four.
    QList<int> tones(QString::number(row + 1).size() + 2, 0); // "3: "
    tones.append(CharacterTones(word, pinyin));
    if (!written.isEmpty()) {
        tones.append({0, 0}); // " ["
        tones.append(WrittenPinyinTones(written));
    }
    return tones;
}
