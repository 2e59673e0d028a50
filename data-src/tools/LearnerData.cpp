// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerData: the entry of the build tool, and the character parts and word frequency forms.
#include "LearnerData.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

// Returns 1 so that a conversion can report and leave in a single return statement; main passes
// that value on as the exit code, which makes a failed conversion stop the build step.
// CompileParts and CompileFrequency share one course: read the input line by line, collect
// finished output lines in memory, fail if there are none, and leave the sorting and writing to
// WriteSorted.
int Fail(const QString& what) {
    std::fprintf(stderr, "LearnerData: %s\n", qPrintable(what));
    return 1;
}

// Adds to whatever the object already holds, since nothing is cleared first. A word listed twice
// keeps its last count and rank, while Total takes in both counts.
bool FrequencyList::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readLine(); // header
    while (!file.atEnd()) {
        // trimmed() removes the line end, which would otherwise stay on the last field and make
        // toInt() give 0. A blank line yields one field and is skipped below.
        const QList<QByteArray> f = file.readLine().trimmed().split('\t');
        if (f.size() < 3)
            continue;
        const QString word = QString::fromUtf8(f[0]);
        Counts.insert(word, f[1].toLongLong());
        Ranks.insert(word, f[2].toInt());
        Total += f[1].toLongLong();
        // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
        // as two.
        Longest = std::max(Longest, static_cast<int>(word.size()));
    }
    // A file with nothing usable after its header counts as a failure, just like one that cannot
    // be opened.
    return !Ranks.isEmpty();
}

namespace {

// Tabs and line breaks would split a line of the output.
QString OneLine(const QString& text) {
    // Each character is replaced by one space, so a CR LF pair becomes two spaces and the length
    // stays the same.
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// Lines sorted by their bytes, as the program's binary search expects, written whole.
int WriteSorted(std::vector<QByteArray> lines, const QByteArray& header, const QString& output) {
    // QByteArray compares bytes, not by locale. The whole line is compared, but the tab after the
    // key sorts below any printable byte, so a key comes before longer keys that begin with it.
    std::sort(lines.begin(), lines.end());
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write ") + output);
    out.write(header);
    for (const QByteArray& line : lines)
        out.write(line + '\n');
    // QSaveFile writes to a temporary file and replaces the output only in commit(). An earlier
    // failed write also makes commit() return false, which is why the writes above go unchecked.
    return out.commit() ? 0 : Fail(QStringLiteral("cannot write ") + output);
}

} // namespace

// character TAB decomposition TAB radical TAB etymology type TAB hint TAB semantic TAB phonetic
int CompileParts(const QString& dictionary, const QString& output) {
    QFile file(dictionary);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + dictionary);
    std::vector<QByteArray> lines;
    while (!file.atEnd()) {
        // Each line is a JSON document of its own. One that does not parse gives an empty object,
        // hence an empty character, and is skipped.
        const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
        const QString character = o.value(QLatin1String("character")).toString();
        if (character.isEmpty())
            continue;
        const QJsonObject e = o.value(QLatin1String("etymology")).toObject();
        QStringList fields{character};
        // A missing value, or a missing etymology, becomes an empty string, so each line has seven
        // columns and the positions stay fixed.
        fields << o.value(QLatin1String("decomposition")).toString()
               << o.value(QLatin1String("radical")).toString()
               << e.value(QLatin1String("type")).toString()
               << e.value(QLatin1String("hint")).toString()
               << e.value(QLatin1String("semantic")).toString()
               << e.value(QLatin1String("phonetic")).toString();
        // Must happen before the join, after which a tab inside a hint could not be told from a
        // separator.
        for (QString& f : fields)
            f = OneLine(f);
        lines.push_back(fields.join(QLatin1Char('\t')).toUtf8());
    }
    if (lines.empty())
        return Fail(QStringLiteral("no characters in ") + dictionary);
    const QByteArray header =
        "# Made at build time from Make Me a Hanzi's dictionary.txt (LGPL-3.0-or-later, see "
        "LGPL):\n"
        "# only the fields character, decomposition, radical and etymology are kept, one line a\n"
        "# character, tab-separated, sorted by their UTF-8 bytes.\n";
    return WriteSorted(std::move(lines), header, output);
}

// word TAB rank for the keep most common words, sorted by the word's UTF-8 bytes.
int CompileFrequency(const QString& list, const QString& output, int keep) {
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + list);
    file.readLine();
    std::vector<QByteArray> lines;
    while (!file.atEnd()) {
        const QList<QByteArray> f = file.readLine().trimmed().split('\t');
        // toInt() gives 0 for text that is not a number, so the lower bound drops such ranks too.
        // With keep 3, ranks 1, 2 and 3 stay, and 0 and 4 go.
        if (f.size() >= 3 && f[2].toInt() > 0 && f[2].toInt() <= keep)
            lines.push_back(f[0] + '\t' + f[2]);
    }
    if (lines.empty())
        return Fail(QStringLiteral("no words in ") + list);
    const QByteArray header = "# Made at build time from word-frequency.tsv (Expat licence, see "
                              "COPYING.jieba): the words of rank 1 to " +
                              QByteArray::number(keep) +
                              " with their rank, the counts left out, sorted by the word's UTF-8 "
                              "bytes.\n";
    return WriteSorted(std::move(lines), header, output);
}

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // value(0) gives an empty string when there are no arguments, which leads to the usage text.
    // The sizes tested below include the command itself.
    const QString command = args.value(0);
    if (command == QLatin1String("strokes") && args.size() == 4)
        return CompileStrokes(args[1], args[2], args[3]);
    if (command == QLatin1String("parts") && args.size() == 3)
        return CompileParts(args[1], args[2]);
    // A KEEP that is not a number becomes 0, which keeps no line and ends in the "no words" error.
    if (command == QLatin1String("frequency") && args.size() == 4)
        return CompileFrequency(args[1], args[2], args[3].toInt());
    if (command == QLatin1String("sentences") && args.size() == 4)
        return CompileSentences(args[1], args[2], args[3]);
    std::fprintf(stderr, "usage: LearnerData strokes IN.jsonl OUT.bin NOTICE\n"
                         "       LearnerData parts dictionary.txt OUT.tsv\n"
                         "       LearnerData frequency word-frequency.tsv OUT.tsv KEEP\n"
                         "       LearnerData sentences PAIRS.tsv word-frequency.tsv OUT.tsv\n");
    // 2 marks a wrong call, as distinct from the 1 of a failed conversion.
    return 2;
}
