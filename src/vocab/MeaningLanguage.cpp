// SPDX-License-Identifier: GPL-3.0-or-later
// MeaningLanguage: which meaning language an interface has, readings compared, the lists table.
#include "MeaningLanguage.h"

#include "TextTools.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Chooses the meaning language and its dictionary path, compares numbered readings, and reads and
// labels the table of translated lists. CompareReadings relies on Syllables to bring both readings
// to one spelling, so that it can compare letters and tones separately. TranslatedLists::Read
// fills a hash by list name, Of looks a name up there, and its counts can then go to
// TranslatedListLabel.
QString MeaningLanguageOf(const QString& langId) {
    return langId.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0 ? QStringLiteral("fr")
                                                                         : QString();
}

// The language must be exactly "fr", as MeaningLanguageOf returns it; "FR" gives an empty path
// here. Whether the file exists is not checked.
QString MeaningDictionaryPath(const QString& cedictPath, const QString& language) {
    if (cedictPath.isEmpty() || language != QLatin1String("fr"))
        return QString();
    return QFileInfo(cedictPath).absolutePath() + QStringLiteral("/cfdict.u8");
}

namespace {

struct Syllable {
    QString Letters;
    QChar Tone; // '1' to '5'; '5' also for none
};

QList<Syllable> Syllables(QStringView reading) {
    QString text = reading.toString().toLower();
    // Lower-casing comes first, so "U:" and "Ü" become v as well: "Lu:4" ends as letters "lv",
    // tone 4.
    text.replace(QLatin1String("u:"), QLatin1String("v"));
    text.replace(QChar(0x00FC), QLatin1Char('v'));
    QList<Syllable> out;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Syllable s{part, QLatin1Char('5')};
        if (part.back() >= QLatin1Char('1') && part.back() <= QLatin1Char('5')) {
            s.Tone = part.back();
            s.Letters.chop(1);
        }
        out.append(s);
    }
    return out;
}

} // namespace

ReadingMatch CompareReadings(QStringView a, QStringView b) {
    const QList<Syllable> x = Syllables(a), y = Syllables(b);
    // Two empty readings do not match, and syllables are paired by position, so the counts must
    // agree.
    if (x.isEmpty() || x.size() != y.size())
        return ReadingMatch::None;
    ReadingMatch match = ReadingMatch::Same;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i].Letters != y[i].Letters)
            return ReadingMatch::None;
        if (x[i].Tone == y[i].Tone)
            continue;
        // Differing tones pass only if one side is 5: "hao3" with "hao" is Neutral, "hao3" with
        // "hao4" is None.
        if (x[i].Tone != QLatin1Char('5') && y[i].Tone != QLatin1Char('5'))
            return ReadingMatch::None;
        match = ReadingMatch::Neutral;
    }
    return match;
}

TranslatedLists TranslatedLists::Read(const QString& folder) {
    TranslatedLists lists;
    QFile file(folder + QStringLiteral("/lists.tsv"));
    // The folder is tested before the open, as an empty one would make the path "/lists.tsv" at
    // the root.
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return lists;
    for (const QString& line : SplitLines(QString::fromUtf8(file.readAll()))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        bool entriesOk = false, translatedOk = false;
        TranslatedList list;
        if (f.size() >= 3) {
            list.Entries = f[1].toInt(&entriesOk);
            list.Translated = f[2].toInt(&translatedOk);
        }
        // A row with too few fields leaves both flags false and is skipped; a repeated name
        // replaces the earlier row.
        if (entriesOk && translatedOk && !f[0].isEmpty())
            lists.lists_.insert(f[0], list);
    }
    return lists;
}

std::optional<TranslatedList> TranslatedLists::Of(const QString& name) const {
    const auto it = lists_.constFind(name);
    if (it == lists_.constEnd())
        return std::nullopt;
    return *it;
}

QString TranslatedListLabel(const QString& label, const TranslatedList& list,
                            const QString& pattern) {
    if (pattern.isEmpty())
        return label;
    return FormatText(pattern, {label, list.Translated});
}
