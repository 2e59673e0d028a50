// SPDX-License-Identifier: GPL-3.0-or-later
// TranslatedLists: the HSK lists made again with the meanings of another language's dictionary
// (CFDICT for French): the same words and readings, the meanings of the entry with that
// reading, the English ones where the dictionary has none; and the table of how many entries of
// each list have meanings in the language. Used by the build only.
#include "TranslatedLists.h"

#include "CedictDictionary.h"
#include "LearnerDefinition.h"
#include "TranslatedMeanings.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <iostream>

namespace {

QString Escaped(QString s) {
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

struct Counted {
    int Entries = 0;
    int Translated = 0;
};

// One list: its lines to `out`, its counts returned; nothing when it cannot be read or written.
bool TranslateList(CedictDictionary& dictionary, const QString& listPath, const QString& outPath,
                   Counted& counted) {
    QFile in(listPath);
    QFile out(outPath);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    in.readLine(); // header: simplified traditional pinyin pinyin_numeric meanings rank
    QByteArray text;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).remove(QLatin1Char('\r'));
        const QStringList f = QString(line).remove(QLatin1Char('\n')).split(QLatin1Char('\t'));
        if (f.size() < 5 || f[0].isEmpty())
            continue;
        QString meaning = TranslatedGloss(dictionary, f[0], f[3]);
        ++counted.Entries;
        if (!meaning.isEmpty())
            ++counted.Translated;
        else
            meaning = WholeMeanings(f[4].split(QStringLiteral("; ")), 80);
        text += (Escaped(f[0]) + u'\t' + Escaped(f[2]) + u'\t' + Escaped(meaning) + u'\n').toUtf8();
    }
    return out.write(text) == text.size() && out.flush();
}

} // namespace

int TranslatedListsMain(int argc, char* argv[]) {
    if (argc < 4 || argc % 2 != 0) {
        std::cerr << "usage: HskToTsv --translated DICTIONARY OUTDIR LIST.tsv NAME...\n";
        return 2;
    }
    CedictDictionary dictionary(QString::fromLocal8Bit(argv[0]));
    if (!dictionary.IsAvailable()) {
        std::cerr << "HskToTsv: cannot read the dictionary " << argv[0] << '\n';
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QByteArray table = "# name\tentries\ttranslated (made from data-src/hsk and data-src/cfdict)\n";
    for (int i = 2; i < argc; i += 2) {
        const QString name = QString::fromLocal8Bit(argv[i + 1]);
        Counted counted;
        if (!TranslateList(dictionary, QString::fromLocal8Bit(argv[i]),
                           outDir + u'/' + name + QStringLiteral(".tsv"), counted)) {
            std::cerr << "HskToTsv: cannot translate " << argv[i] << '\n';
            return 1;
        }
        table += name.toUtf8() + '\t' + QByteArray::number(counted.Entries) + '\t' +
                 QByteArray::number(counted.Translated) + '\n';
    }
    QFile out(outDir + QStringLiteral("/lists.tsv"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(table) != table.size()) {
        std::cerr << "HskToTsv: cannot write " << outDir.toStdString() << "/lists.tsv\n";
        return 1;
    }
    return 0;
}
