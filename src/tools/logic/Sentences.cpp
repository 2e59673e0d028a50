// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences: the index of characters to lines, built on first use, and the choice of sentences.
#include "Sentences.h"

#include "ChineseScript.h"
#include "TextTools.h"

#include <QSet>

#include <algorithm>

namespace {

// Finds example sentences for a word while keeping just byte offsets in memory. Build reads the
// file once and notes, for each Chinese character, the lines whose simplified sentence holds it.
// For intersects those lists through Candidates, reads each candidate back with ReadAt and keeps
// the sentences that hold the word as a whole. The file stays open after Build because ReadAt
// seeks in it, and its line order decides which sentences are taken first.
bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// The distinct Chinese characters of a text.
QList<char32_t> HanOf(const QString& text) {
    QList<char32_t> chars;
    for (const uint c : text.toUcs4()) {
        // Listing a character once keeps a line's offset from entering the same list twice: 看一看
        // gives 看 and 一.
        if (IsHan(c) && !chars.contains(c))
            chars.append(c);
    }
    return chars;
}

} // namespace

SentenceIndex::SentenceIndex(const QString& path) : file_(path) {}

QString SentenceIndex::PathIn(const QString& programFolder) {
    return programFolder + QStringLiteral("dict/sentences/sentences.tsv");
}

bool SentenceIndex::IsAvailable() {
    Build();
    return !lines_.isEmpty();
}

// One pass over the file: the characters of each line's simplified sentence (second field).
void SentenceIndex::Build() {
    if (built_)
        return;
    // Set before the file is opened, so a file that cannot be opened is not tried again and the
    // index stays empty.
    built_ = true;
    if (file_.fileName().isEmpty() || !file_.open(QIODevice::ReadOnly))
        return;
    while (!file_.atEnd()) {
        // Taken before readLine, which moves the position on to the next line.
        const auto offset = static_cast<quint32>(file_.pos());
        const QByteArray line = file_.readLine();
        if (line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        // ReadAt asks for the same five fields, so an indexed line can be read back in full.
        if (f.size() < 5)
            continue;
        for (const char32_t c : HanOf(QString::fromUtf8(f[1])))
            lines_[c].push_back(offset);
    }
    for (auto& offsets : lines_)
        offsets.shrink_to_fit();
}

// The lines that hold every character of the word, in the file's order.
std::vector<quint32> SentenceIndex::Candidates(const QString& word) const {
    QList<const std::vector<quint32>*> lists;
    for (const char32_t c : HanOf(word)) {
        const auto found = lines_.constFind(c);
        // A character that no line holds rules out every sentence, whatever the other characters
        // are.
        if (found == lines_.constEnd())
            return {};
        lists.append(&found.value());
    }
    // A word without Chinese characters, such as "OK", has no list to search and finds nothing.
    if (lists.isEmpty())
        return {};
    // Starting from the rarest character saves work: with lists of 12 and 9000 offsets, 12 are
    // looked up instead of 9000. The binary search relies on Build having appended the offsets in
    // ascending order.
    std::sort(lists.begin(), lists.end(),
              [](const auto* a, const auto* b) { return a->size() < b->size(); });
    std::vector<quint32> found;
    for (const quint32 offset : *lists.first()) {
        const bool inAll = std::all_of(lists.begin() + 1, lists.end(), [offset](const auto* l) {
            return std::binary_search(l->begin(), l->end(), offset);
        });
        if (inAll)
            found.push_back(offset);
    }
    return found;
}

bool SentenceIndex::ReadAt(quint32 offset, ExampleSentence& out) {
    if (!file_.seek(offset))
        return false;
    // Trimming takes the line end off the last field, the attribution.
    const QList<QByteArray> f = file_.readLine().trimmed().split('\t');
    if (f.size() < 5)
        return false;
    out.RarestRank = f[0].toInt();
    out.Simplified = QString::fromUtf8(f[1]);
    out.Written = QString::fromUtf8(f[2]);
    out.English = QString::fromUtf8(f[3]);
    out.Attribution = QString::fromUtf8(f[4]);
    return true;
}

QList<ExampleSentence> SentenceIndex::For(const QString& simplifiedWord, int limit) {
    Build();
    QList<ExampleSentence> chosen;
    const QString word = simplifiedWord.trimmed();
    if (word.isEmpty() || limit <= 0)
        return chosen;
    QSet<QString> seen;
    for (const quint32 offset : Candidates(word)) {
        ExampleSentence s;
        // Candidates proves only that the characters occur somewhere: for 明天 it also returns a
        // line with 天明, which contains rejects here.
        if (!ReadAt(offset, s) || !s.Simplified.contains(word) || seen.contains(s.Simplified))
            continue;
        seen.insert(s.Simplified);
        chosen.append(s);
        if (chosen.size() == limit)
            break;
    }
    // Sorting comes after the cut at limit, so length changes the order shown but not the choice;
    // sentences of equal length keep the file's order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        return a.Simplified.size() < b.Simplified.size();
    });
    return chosen;
}

std::optional<ExampleSentence> SentenceIndex::First(const QString& simplifiedWord) {
    const QList<ExampleSentence> one = For(simplifiedWord);
    if (one.isEmpty())
        return std::nullopt;
    return one.first();
}

QString ExampleTip(SentenceIndex& index, const QString& word, bool traditional,
                   const QString& pattern) {
    // The index knows simplified sentences alone, so a word shown in traditional characters is
    // converted before the lookup.
    const std::optional<ExampleSentence> s = index.First(ToSimplified(Trimmed(word)));
    if (!s)
        return QString();
    QString chinese = s->Simplified;
    // An empty Written means there is no separate traditional wording, so one is converted from
    // the simplified sentence.
    if (traditional)
        chinese = s->Written.isEmpty() ? ToTraditional(s->Simplified) : s->Written;
    return FormatText(pattern, {chinese, s->English}) + QLatin1Char('\n') + s->Attribution;
}
