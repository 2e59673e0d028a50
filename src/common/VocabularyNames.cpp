// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyNames: display names of vocabularies and plural forms of counts.
#include "VocabularyNames.h"

#include "ProgramContext.h"
#include "TextTools.h"

#include <QRegularExpression>

// Recognizes two name forms, matched whole and with letter case respected. "LingtideLevel3" gives
// standard 2.0 with 3 as both first and last level; a name of neither form gives no value.
std::optional<HskList> HskListOf(const QString& name) {
    static const QRegularExpression graded(QStringLiteral("^LingtideLevel([1-4])$"));
    // "HSK 3.0 Levels 7 to 9" gives "3.0", 7 and 9. The range is optional, and "Level" or "Levels"
    // is accepted with or without it.
    static const QRegularExpression named(
        QStringLiteral("^HSK ([23]\\.0) Levels? ([1-9])(?: to ([1-9]))?$"));
    if (const QRegularExpressionMatch m = graded.match(name); m.hasMatch())
        return HskList{QStringLiteral("2.0"), m.captured(1).toInt(), m.captured(1).toInt()};
    if (const QRegularExpressionMatch m = named.match(name); m.hasMatch()) {
        const int first = m.captured(2).toInt();
        // The third group is empty when the name has no range; the one level is then also the
        // last.
        const int last = m.captured(3).isEmpty() ? first : m.captured(3).toInt();
        return HskList{m.captured(1), first, last};
    }
    return std::nullopt;
}

QString VocabularyDisplayName(const QString& name, const QString& levelPattern) {
    const std::optional<HskList> hsk = HskListOf(name);
    // Other names, and HSK names when there is no pattern, are shown unchanged.
    if (!hsk || levelPattern.isEmpty())
        return name;
    // A range becomes one text, such as 7 and 9 joined by an en dash. The pattern should therefore
    // take both arguments with %s, as %d would turn that text into 0.
    const QString levels =
        hsk->FirstLevel == hsk->LastLevel
            ? QString::number(hsk->FirstLevel)
            : QStringLiteral("%1\u2013%2").arg(hsk->FirstLevel).arg(hsk->LastLevel);
    return FormatText(levelPattern, {hsk->Standard, levels});
}

QString VocabularyDisplayName(const QString& name, const ProgramContext& context) {
    return VocabularyDisplayName(
        name, context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("HskLevel")));
}

PluralForm PluralFormOf(const QString& rule, qint64 n) {
    // The sign is dropped first, so -1 takes the same form as 1.
    const qint64 a = n < 0 ? -n : n;
    const qint64 mod10 = a % 10, mod100 = a % 100;
    if (rule == QLatin1String("one-other"))
        return a == 1 ? PluralForm::One : PluralForm::Other;
    // Here 0 counts as singular too, unlike under "one-other".
    if (rule == QLatin1String("french"))
        return a <= 1 ? PluralForm::One : PluralForm::Other;
    if (rule == QLatin1String("east-slavic")) {
        // The last digit decides, except in the teens: 21 is One and 22 is Few, but 11 and 12 are
        // Many, as are 5 and 20.
        if (mod10 == 1 && mod100 != 11)
            return PluralForm::One;
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
            return PluralForm::Few;
        return PluralForm::Many;
    }
    if (rule == QLatin1String("arabic")) {
        if (a <= 2)
            return a == 0 ? PluralForm::Zero : a == 1 ? PluralForm::One : PluralForm::Two;
        // The last two digits decide from 3 on: 103 is Few and 111 is Many. 100, 101 and 102 match
        // neither test and end as Other.
        if (mod100 >= 3 && mod100 <= 10)
            return PluralForm::Few;
        if (mod100 >= 11)
            return PluralForm::Many;
    }
    // An empty or unknown rule ends here as well.
    return PluralForm::Other;
}

// The suffix completes a key of the language file, so these words must stay the same as the keys
// there.
QString PluralKeySuffix(PluralForm form) {
    switch (form) {
    case PluralForm::Zero:
        return QStringLiteral("Zero");
    case PluralForm::One:
        return QStringLiteral("One");
    case PluralForm::Two:
        return QStringLiteral("Two");
    case PluralForm::Few:
        return QStringLiteral("Few");
    case PluralForm::Many:
        return QStringLiteral("Many");
    case PluralForm::Other:
        break;
    }
    return QStringLiteral("Other");
}

// Builds the key from noun and form: with the rule "east-slavic", "Words" and 3 look up "WordsFew"
// in [Counts].
QString CountText(const ProgramContext& context, const QString& noun, qint64 n) {
    const QString section = QStringLiteral("Counts");
    const PluralForm form = PluralFormOf(context.LangText(section, QStringLiteral("Rule")), n);
    QString pattern = context.LangText(section, noun + PluralKeySuffix(form));
    // A form the language file leaves out or empty borrows the Other text; if that is empty too,
    // the bare number is shown.
    if (pattern.isEmpty())
        pattern = context.LangText(section, noun + QStringLiteral("Other"));
    if (pattern.isEmpty())
        return QString::number(n);
    return FormatText(pattern, {n});
}

QString NameWithWordCount(const ProgramContext& context, const QString& displayName, qint64 n) {
    QString pattern = context.LangText(QStringLiteral("Counts"), QStringLiteral("Labelled"));
    if (pattern.isEmpty())
        pattern = QStringLiteral("%s (%s)");
    // The count arrives as finished text, already in its plural form, so a "Labelled" pattern
    // needs %s for it, with the name first.
    return FormatText(pattern, {displayName, CountText(context, QStringLiteral("Words"), n)});
}
