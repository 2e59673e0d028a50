// SPDX-License-Identifier: GPL-3.0-or-later
// FrequentSplit: the least costly split of each Chinese run, found by dynamic programming.
#include "FrequentSplit.h"

#include "WordFrequency.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Counted in UTF-16 units, so a word with characters beyond the first plane reaches the limit with
// fewer characters.
constexpr int LongestWord = 8;
// Unranked words: rarer than every ranked one, a lone character rarer still.
constexpr double UnrankedWord = 2.0 * FrequencyKeptRanks;
constexpr double UnrankedCharacter = 4.0 * FrequencyKeptRanks;

// Both halves of a surrogate pair pass, which keeps a character beyond the first plane inside one
// run.
bool IsHan(QChar c) {
    return (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) || c.isSurrogate();
}

// cost[end] is the least sum of log ranks over the splits of the first end units, and from[end] is
// where the last word of that split starts. Adding logs ranks splits as multiplying ranks would:
// with 研究 at rank 200 and 生命 at 500 the product is 100,000, which beats 研究生 at 3,000 with 命 at
// 1,500, or 4,500,000.
QString SplitRun(const QString& run, const std::function<bool(QStringView)>& isWord,
                 const std::function<int(const QString&)>& rankOf) {
    const int n = static_cast<int>(run.size());
    std::vector<double> cost(n + 1, std::numeric_limits<double>::infinity());
    std::vector<int> from(n + 1, 0);
    cost[0] = 0;
    for (int end = 1; end <= n; ++end) {
        // Never between the two halves of a character beyond the first plane.
        if (end < n && run[end - 1].isHighSurrogate())
            continue;
        for (int len = 1; len <= std::min(end, LongestWord); ++len) {
            if (run[end - len].isLowSurrogate())
                continue;
            const QString piece = run.mid(end - len, len);
            const bool single = len == 1 || (len == 2 && piece[0].isHighSurrogate());
            if (!single && !isWord(piece))
                continue;
            const int rank = rankOf(piece);
            const double c = std::log(rank > 0 ? double(rank)
                                      : single ? UnrankedCharacter
                                               : UnrankedWord);
            // cost[end - len] is final by now because end only grows. The strict comparison keeps
            // the shorter last word on a tie.
            if (cost[end - len] + c < cost[end]) {
                cost[end] = cost[end - len] + c;
                from[end] = end - len;
            }
        }
    }
    QStringList words;
    // The walk goes from the end of the run to its start, so words are prepended.
    for (int end = n; end > 0; end = from[end])
        words.prepend(run.mid(from[end], end - from[end]));
    return words.join(QLatin1Char(' '));
}

} // namespace

// Each run is collected whole and split once another character or the end of the text closes it.
// Blanks come only between words of one run, none where a run meets other text.
QString SplitByFrequency(const QString& text, const std::function<bool(QStringView)>& isWord,
                         const std::function<int(const QString&)>& rankOf) {
    QString out, run;
    for (const QChar c : text) {
        if (IsHan(c)) {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            out += SplitRun(run, isWord, rankOf);
        run.clear();
        out += c;
    }
    if (!run.isEmpty())
        out += SplitRun(run, isWord, rankOf);
    return out;
}
