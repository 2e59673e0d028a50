// SPDX-License-Identifier: GPL-3.0-or-later
// SentenceRanking: orders the example sentences for a learner: each sentence is split into the
// words of the frequency list (the split with the most likely words), and the sentences whose
// rarest word is most common come first, shorter before longer within a band of ranks.
#include "LearnerData.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// The rank bands the lookup shows ("among the 1,000 most common words"); the program's
// WordFrequency holds the same list.
constexpr int Bands[] = {1000, 2000, 5000, 10000, 20000, 50000};

int BandOf(int rank) {
    int band = 0;
    for (int limit : Bands) {
        if (rank <= limit)
            return band;
        ++band;
    }
    return band;
}

bool IsHan(QChar c) {
    return (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) || c.isSurrogate();
}

// The rank of the sentence's rarest word; a word the list lacks counts as rarer than all.
int RarestRank(const QString& text, const FrequencyList& list) {
    const int n = static_cast<int>(text.size());
    const double unknown = std::log(1.0 / static_cast<double>(list.Total)) * 2;
    std::vector<double> best(n + 1, -std::numeric_limits<double>::infinity());
    std::vector<int> from(n + 1, 0);
    best[0] = 0;
    for (int end = 1; end <= n; ++end) {
        for (int len = 1; len <= std::min(end, list.Longest); ++len) {
            const QString word = text.mid(end - len, len);
            const qint64 count = list.Counts.value(word);
            double score = unknown;
            if (count > 0)
                score = std::log(static_cast<double>(count) / static_cast<double>(list.Total));
            else if (len > 1)
                continue;
            if (best[end - len] + score > best[end]) {
                best[end] = best[end - len] + score;
                from[end] = end - len;
            }
        }
    }
    int rarest = 0;
    for (int end = n; end > 0; end = from[end]) {
        const QString word = text.mid(from[end], end - from[end]);
        if (std::none_of(word.begin(), word.end(), IsHan))
            continue;
        rarest = std::max(rarest, list.Ranks.value(word, static_cast<int>(list.Ranks.size()) + 1));
    }
    return rarest;
}

struct Pair {
    int Band = 0, Length = 0, Rarest = 0, Order = 0;
    QByteArray Line;
    auto Key() const { return std::tie(Band, Length, Rarest, Order); }
};

QString OneLine(QString s) {
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

} // namespace

// rarest rank TAB simplified TAB the sentence as written when it differs TAB English TAB
// attribution; easiest first.
int CompileSentences(const QString& pairs, const QString& frequencyList, const QString& output) {
    FrequencyList list;
    if (!list.Read(frequencyList))
        return Fail(QStringLiteral("cannot read ") + frequencyList);
    QFile file(pairs);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + pairs);
    file.readLine(); // english chinese chinese_simplified attribution
    std::vector<Pair> all;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (f.size() < 4 || f[2].isEmpty() || f[3].isEmpty())
            continue;
        Pair p;
        p.Rarest = RarestRank(f[2], list);
        p.Band = BandOf(p.Rarest);
        p.Length = static_cast<int>(f[2].size());
        p.Order = static_cast<int>(all.size());
        const QString written = f[1] == f[2] ? QString() : f[1];
        p.Line = QStringList{QString::number(p.Rarest), OneLine(f[2]), OneLine(written),
                             OneLine(f[0]), OneLine(f[3])}
                     .join(QLatin1Char('\t'))
                     .toUtf8();
        all.push_back(std::move(p));
    }
    if (all.empty())
        return Fail(QStringLiteral("no sentences in ") + pairs);
    std::sort(all.begin(), all.end(),
              [](const Pair& a, const Pair& b) { return a.Key() < b.Key(); });
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write ") + output);
    out.write(
        "# Made at build time from tatoeba-cmn-eng.tsv (CC BY 2.0 FR, see SOURCES.md): the\n"
        "# columns reordered (rank of the rarest word, simplified, as written when it differs,\n"
        "# English, attribution) and the lines sorted, easiest first. The simplified text is\n"
        "# an adaptation made with OpenCC.\n");
    for (const Pair& p : all)
        out.write(p.Line + '\n');
    return out.commit() ? 0 : Fail(QStringLiteral("cannot write ") + output);
}
