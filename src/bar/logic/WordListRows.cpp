// WordListRows: building and reading the word list's rows.
#include "WordListRows.h"

#include "TextTools.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <vector>

QStringList WordListRows(const QStringList& words, const QStringList& pinyins,
                         const QStringList& explanations) {
    QStringList rows;
    rows.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString pinyin = pinyins.value(i).trimmed();
        rows.append(QString::number(i + 1) + QStringLiteral(": ") + words[i] +
                    (pinyin.isEmpty() ? QString() : QStringLiteral(" [") + pinyin + u']') +
                    QStringLiteral("--") + explanations.value(i));
    }
    return rows;
}

std::optional<int> WordListRowIndex(QStringView row) {
    const qsizetype colon = row.indexOf(u':');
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

std::optional<HskList> HskListOf(const QString& name) {
    static const QRegularExpression graded(QStringLiteral("^LingtideLevel([1-4])$"));
    static const QRegularExpression named(
        QStringLiteral("^HSK ([23]\\.0) Levels? ([1-9])(?: to ([1-9]))?$"));
    if (const QRegularExpressionMatch m = graded.match(name); m.hasMatch())
        return HskList{QStringLiteral("2.0"), m.captured(1).toInt(), m.captured(1).toInt()};
    if (const QRegularExpressionMatch m = named.match(name); m.hasMatch()) {
        const int first = m.captured(2).toInt();
        const int last = m.captured(3).isEmpty() ? first : m.captured(3).toInt();
        return HskList{m.captured(1), first, last};
    }
    return std::nullopt;
}

QList<ChooserItem> ChooserItems(const QStringList& names, const QList<int>& counts,
                                const QString& levelPattern, const QString& countPattern) {
    struct Sorted {
        ChooserItem item;
        std::optional<HskList> hsk;
        qsizetype order;
    };
    std::vector<Sorted> sorted;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<HskList> hsk = HskListOf(names[i]);
        QString label = names[i];
        if (hsk && !levelPattern.isEmpty()) {
            const QString levels =
                hsk->FirstLevel == hsk->LastLevel
                    ? QString::number(hsk->FirstLevel)
                    : QStringLiteral("%1\u2013%2").arg(hsk->FirstLevel).arg(hsk->LastLevel);
            label = FormatText(levelPattern, {hsk->Standard, levels});
        }
        const int count = counts.value(i, -1);
        if (count >= 0 && !countPattern.isEmpty())
            label = FormatText(countPattern, {label, count});
        sorted.push_back({{names[i], label}, hsk, i});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.hsk.has_value() != b.hsk.has_value())
            return a.hsk.has_value();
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
