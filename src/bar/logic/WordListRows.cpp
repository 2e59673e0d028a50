// WordListRows: building and reading the word list's rows.
#include "WordListRows.h"

QStringList WordListRows(const QStringList& words, const QStringList& explanations) {
    QStringList rows;
    rows.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A word without a matching explanation still gets its row, which then ends in "--", so
        // row numbers and word positions stay in step.
        const QString explanation = i < explanations.size() ? explanations[i] : QString();
        rows.append(QString::number(i + 1) + QStringLiteral(": ") + words[i] +
                    QStringLiteral("--") + explanation);
    }
    return rows;
}

std::optional<int> WordListRowIndex(QStringView row) {
    // Only the first colon counts, so colons inside the word or explanation do no harm.
    const qsizetype colon = row.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    const int number = row.left(colon).toInt(&ok, 10);
    // Text that is not a number, or one too large for int, clears ok.
    if (!ok || number < 1)
        return std::nullopt;
    return number - 1;
}

int ChooserSelection(const QStringList& names, const QString& inPlay) {
    return static_cast<int>(names.indexOf(inPlay));
}
