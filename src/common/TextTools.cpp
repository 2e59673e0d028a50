// SPDX-License-Identifier: GPL-3.0-or-later
// TextTools: trimming, Han and hex characters, language names, splitting and templates.
#include "TextTools.h"

QString Trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    // Testing end > begin stops this loop on text that is all blanks: for two spaces the first
    // loop leaves begin at 2, equal to end, and the result is empty.
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin).toString();
}

// Takes a whole code point, since ideographs above U+FFFF are surrogate pairs in UTF-16; half a
// pair is not Han. Chinese punctuation such as U+3002 belongs to the Common script and gives
// false.
bool IsHan(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

// The letters continue after 9, so 'B' gives 1 + 10 = 11. Check for -1 before combining digits.
int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString LanguageFileName(const QString& code) {
    static const char* const table[][2] = {
        {"EN", "English"}, {"JA", "Japanese"}, {"AR", "Arabic"}, {"ES", "Spanish"},
        {"KO", "Korean"},  {"FR", "French"},   {"DE", "German"}, {"RU", "Russian"},
    };
    // The table holds upper-case codes, so folding the argument makes "de" and "DE" find the same
    // row.
    const QString upper = code.toUpper();
    for (const auto& row : table) {
        if (upper == QLatin1String(row[0]))
            return QLatin1String(row[1]);
    }
    return QStringLiteral("English");
}

QStringList SplitLines(QStringView text, LineBreaks breaks) {
    const auto endsLine = [breaks](QChar c) {
        return c == u'\r' || c == u'\n' ||
               (breaks == LineBreaks::TextBox &&
                (c == QChar::LineSeparator || c == QChar::ParagraphSeparator));
    };
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (!endsLine(c))
            continue;
        lines.append(text.mid(start, i - start).toString());
        // CR LF is one break. In "a\r\nb" the CR ends "a" and the LF is skipped, so start becomes
        // 3 and the next line is "b"; without the skip an empty line would come between them.
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line only if there is some, so empty text gives an empty
    // list.
    if (start < size)
        lines.append(text.mid(start).toString());
    return lines;
}

void SplitString(QStringList& list, const QString& text, const QString& separator) {
    list.clear();
    if (text.isEmpty())
        return;
    // An empty separator would match without moving from forward, and the loop below would not
    // end.
    if (separator.isEmpty()) {
        list.append(text);
        return;
    }
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
        list.append(text.mid(from, at - from));
        from = at + separator.size();
    }
    // The rest is added even when empty, unlike in SplitLines: "a,b," split at "," gives "a", "b"
    // and "".
    list.append(text.mid(from));
}

// Walks the pattern once and appends arguments to a separate result, so a "%s" inside an argument
// is not expanded.
QString FormatText(const QString& pattern, const QVariantList& args) {
    QString result;
    result.reserve(pattern.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A percent sign at the very end has no letter after it and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            result += c;
            continue;
        }
        // Lower-casing lets %S and %D work like %s and %d.
        const QChar kind = pattern[i + 1].toLower();
        if (kind == QLatin1Char('%')) {
            result += QLatin1Char('%');
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
            if (next < args.size()) {
                const QVariant& arg = args[next];
                // With %d, an argument that doesn't convert to a whole number prints as 0.
                result +=
                    kind == QLatin1Char('d') ? QString::number(arg.toLongLong()) : arg.toString();
            }
            ++next;
        } else {
            // For an unknown letter just the percent sign is copied; the letter follows on the
            // next turn, so "%x" stays "%x".
            result += c;
            continue;
        }
        ++i;
    }
    return result;
}
