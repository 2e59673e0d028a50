// SPDX-License-Identifier: GPL-3.0-or-later
// DelimitedText's header lines ("#separator:", "#columns:", ...) and the choice of separator
// from the first lines.
#include "DelimitedText.h"

#include "TextTools.h"

namespace {

// Fills header_ from the leading "#key:value" lines and picks a separator from sample lines when
// none was named. Start calls ReadDirective for each "#" line ahead of the records, then
// DetectSeparator only while header_.Separator is still null. Detection looks at the lines waiting
// in back_ without taking them, so Next still gets them as records.
const QChar Tab(u'\t');

QChar SeparatorNamed(QString value) {
    value = value.trimmed();
    const QString name = value.toLower();
    if (name == QLatin1String("tab") || value == QLatin1String("\t"))
        return Tab;
    if (name == QLatin1String("comma"))
        return QLatin1Char(',');
    if (name == QLatin1String("semicolon"))
        return QLatin1Char(';');
    if (name == QLatin1String("pipe"))
        return QLatin1Char('|');
    if (name == QLatin1String("colon"))
        return QLatin1Char(':');
    if (name == QLatin1String("space"))
        return QLatin1Char(' ');
    if (value.size() == 1)
        return value[0];
    // Null stands for an unknown name: ReadDirective then leaves the separator open for a later
    // line or for detection.
    return {};
}

// How often each candidate separator occurs outside quotes in one line.
int CountOutsideQuotes(const QString& line, QChar separator) {
    // A doubled quote flips this twice and so changes nothing. In "a,b",c only the second comma
    // counts.
    bool quoted = false;
    int count = 0;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// The header's 1-based column number, as a 0-based index (-1 when not a number).
int ColumnIndex(const QString& value) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    // "3" gives 2; "0", a negative or an overflowing number gives -1, the same as a column not
    // given.
    return ok && n >= 1 ? n - 1 : -1;
}
} // namespace

void DelimitedReader::ReadDirective(const QString& line) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return; // a comment
    const QString key = line.mid(1, colon - 1).trimmed().toLower();
    const QString value = line.mid(colon + 1);
    header_.Directives = true;
    if (key == QLatin1String("separator")) {
        const QChar named = SeparatorNamed(value);
        // A separator set by the caller or by an earlier line stands.
        if (!named.isNull() && !header_.SeparatorGiven) {
            header_.Separator = named;
            header_.SeparatorGiven = true;
        }
    } else if (key == QLatin1String("html")) {
        header_.Html = value.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    } else if (key == QLatin1String("columns")) {
        // The separator may still be unknown here. The guess serves this line alone and leaves
        // header_.Separator null: "Word;Pinyin" holds no tab, so it splits at the semicolon.
        QChar separator = header_.Separator;
        if (separator.isNull()) {
            for (QChar c : {Tab, QChar(u';'), QChar(u',')}) {
                if (value.contains(c)) {
                    separator = c;
                    break;
                }
            }
        }
        header_.Columns =
            separator.isNull() ? QStringList{value.trimmed()} : value.split(separator);
        for (QString& name : header_.Columns)
            name = name.trimmed();
    } else if (key == QLatin1String("notetype column")) {
        header_.NotetypeColumn = ColumnIndex(value);
    } else if (key == QLatin1String("deck column")) {
        header_.DeckColumn = ColumnIndex(value);
    } else if (key == QLatin1String("tags column")) {
        header_.TagsColumn = ColumnIndex(value);
    } else if (key == QLatin1String("guid column")) {
        header_.GuidColumn = ColumnIndex(value);
    }
    // Other keys (a fixed deck, note type or tags for every row) say nothing about the words.
}

QChar DelimitedReader::DetectSeparator() {
    int lines = 0;
    int having[3] = {0, 0, 0};
    const QChar candidates[3] = {Tab, QChar(u';'), QChar(u',')};
    for (const Line& line : back_) {
        if (line.Refused || Trimmed(line.Text).isEmpty())
            continue;
        ++lines;
        for (int i = 0; i < 3; ++i) {
            if (CountOutsideQuotes(line.Text, candidates[i]) > 0)
                ++having[i];
        }
    }
    // The first candidate found in at least half of the counted lines wins. With 10 lines, a tab
    // in 4 and a semicolon in 6, the tab fails (8 < 10) and the semicolon passes (12 >= 10).
    for (int i = 0; i < 3; ++i) {
        if (having[i] > 0 && having[i] * 2 >= lines)
            return candidates[i];
    }
    // Below half, a single line is enough, in the same order of preference.
    for (int i = 0; i < 3; ++i) {
        if (having[i] > 0)
            return candidates[i];
    }
    return Tab;
}
