// SPDX-License-Identifier: GPL-3.0-or-later
// NumberedPinyin: tone numbers to tone marks.
#include "NumberedPinyin.h"

#include <QStringList>

namespace {
bool IsLatinLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0xFC) || c == QChar(0xDC);
}

bool IsToneDigit(QChar c) {
    return c >= QLatin1Char('1') && c <= QLatin1Char('5');
}

bool HasToneMark(QStringView text) {
    static const QString marked = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙ");
    for (QChar c : text) {
        if (marked.contains(c))
            return true;
    }
    return false;
}

// One syllable without its digit: "u:" and "v" are ü; the mark goes on a or e, on the o of
// "ou", else on the last vowel.
QString MarkSyllable(QString s, int tone) {
    s.replace(QLatin1String("u:"), QStringLiteral("ü"));
    s.replace(QLatin1String("U:"), QStringLiteral("Ü"));
    // "v" stands for ü only after l and n or on its own; elsewhere there is no such pinyin.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('v'))
            s[i] = QChar(0xFC);
        else if (s[i] == QLatin1Char('V'))
            s[i] = QChar(0xDC);
    }
    if (tone < 1 || tone > 4)
        return s;
    static const QString vowels = QStringLiteral("aeiouüAEIOUÜ");
    static const QString marks[] = {
        QStringLiteral("āáǎà"), QStringLiteral("ēéěè"), QStringLiteral("īíǐì"),
        QStringLiteral("ōóǒò"), QStringLiteral("ūúǔù"), QStringLiteral("ǖǘǚǜ"),
        QStringLiteral("ĀÁǍÀ"), QStringLiteral("ĒÉĚÈ"), QStringLiteral("ĪÍǏÌ"),
        QStringLiteral("ŌÓǑÒ"), QStringLiteral("ŪÚǓÙ"), QStringLiteral("ǕǗǙǛ"),
    };
    const QString lower = s.toLower();
    qsizetype at = lower.indexOf(QLatin1Char('a'));
    if (at < 0)
        at = lower.indexOf(QLatin1Char('e'));
    if (at < 0)
        at = lower.indexOf(QLatin1String("ou"));
    for (qsizetype i = lower.size() - 1; at < 0 && i >= 0; --i) {
        if (vowels.contains(lower[i]))
            at = i;
    }
    if (at < 0)
        return s; // "m2", "ng2": no vowel to carry the mark
    s[at] = marks[vowels.indexOf(s[at])][tone - 1];
    return s;
}
} // namespace

bool IsNumberedPinyin(QStringView text) {
    if (HasToneMark(text))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (IsToneDigit(text[i]) && (IsLatinLetter(text[i - 1]) || text[i - 1] == QLatin1Char(':')))
            return (i + 1 >= text.size() || !text[i + 1].isDigit());
    }
    return false;
}

QString ToneMarkedPinyin(QStringView numbered) {
    if (!IsNumberedPinyin(numbered))
        return numbered.toString();
    QStringList out;
    QString pending; // letters not yet closed by a digit
    const auto flush = [&](int tone) {
        if (pending.isEmpty())
            return;
        out.append(MarkSyllable(pending, tone));
        pending.clear();
    };
    for (qsizetype i = 0; i < numbered.size(); ++i) {
        const QChar c = numbered[i];
        if (IsLatinLetter(c) || (c == QLatin1Char(':') && !pending.isEmpty())) {
            pending += c;
        } else if (IsToneDigit(c) && !pending.isEmpty()) {
            flush(c.digitValue());
        } else if (c.isSpace()) {
            flush(0);
        } else {
            // Apostrophes, hyphens and punctuation stay where they were, attached to the text.
            flush(0);
            if (!out.isEmpty() && c != QLatin1Char('\''))
                out.last() += c;
            else if (c != QLatin1Char('\''))
                out.append(QString(c));
        }
    }
    flush(0);
    // A lone "r" after a syllable ("hui4r", "dian3 r5") is that syllable's erhua ending.
    QStringList joined;
    for (const QString& s : out) {
        if (s.compare(QLatin1String("r"), Qt::CaseInsensitive) == 0 && !joined.isEmpty())
            joined.last() += s;
        else
            joined.append(s);
    }
    return joined.join(QLatin1Char(' '));
}
