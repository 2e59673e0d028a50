// SPDX-License-Identifier: GPL-3.0-or-later
// OfflineSource: readings and example words from the offline dictionary, for a learner.
#include "OfflineSource.h"

#include "LearnerDefinition.h"
#include "Pinyin.h"
#include "PinyinMatch.h"
#include "PinyinWriting.h"
#include "TextTools.h"

#include <QSet>

#include <algorithm>

// Builds what the offline lookup shows from dictionary entries: a word's readings with their
// meanings, and lists of ranked example words. OfflineReadings merges a word's entries by marked
// pinyin and OfflineDefinition turns the result into text. OfflineExamples and OfflineWordsReadAs
// differ in how they fetch candidates; both hand them to Best, which ranks the raw entries first
// and cleans just those it keeps. The dictionary is read through a const reference, and its
// optional virtuals default to empty answers, so a source without levels, translations or corpus
// ranks still works.
QList<OfflineDictionary::Word> OfflineDictionary::WordsReadAs(const PinyinQuery&, int) const {
    return {};
}

// With 0 for unknown, Best leaves the candidate's default corpus rank alone.
int OfflineDictionary::CorpusRank(const QString&) const {
    return 0;
}

const WordLevels& OfflineDictionary::Levels() const {
    // A reference is returned, so the empty table has to outlive the call; a local static does.
    static const WordLevels none;
    return none;
}

// Callers put this list in front of the English meanings, so an empty one leaves those as they
// are.
QStringList OfflineDictionary::TranslatedSenses(const QString&, const QString&) const {
    return {};
}

QString OfflineDictionary::TranslatedLanguage() const {
    return {};
}

namespace {

// The first letter decides: a capital marks a name's reading ("Wang2"), and an empty reading
// counts as no name.
bool IsCapitalised(const QString& numbered) {
    return !numbered.isEmpty() && numbered[0].isUpper();
}

// The meanings of an entry, with those of the word it is only a variant of in place of the
// reference (one step: a variant of a variant keeps its note).
LearnerMeanings MeaningsOf(const OfflineDictionary& dictionary, const QString& word,
                           const OfflineDictionary::Reading& entry) {
    LearnerMeanings meanings =
        CleanMeanings(dictionary.TranslatedSenses(word, entry.Pinyin) + entry.Meanings);
    // An entry that names its own word as the variant's target has nothing further to look up and
    // keeps its note.
    if (meanings.VariantOf.isEmpty() || meanings.VariantOf == word)
        return meanings;
    const QList<OfflineDictionary::Reading> target = dictionary.Readings(meanings.VariantOf);
    // The reference may name the reading it means; without one, the target must share this entry's
    // reading.
    const QString reading =
        meanings.VariantReading.isEmpty() ? entry.Pinyin : meanings.VariantReading;
    for (const OfflineDictionary::Reading& r : target) {
        if (r.Pinyin.compare(reading, Qt::CaseInsensitive) != 0)
            continue;
        LearnerMeanings resolved = CleanMeanings(r.Meanings);
        // A target that has only notes would explain nothing, so the next entry with the same
        // reading is tried; if none has meanings, the original note is returned below.
        if (resolved.Meanings.isEmpty())
            continue;
        // The variant's own measure words are kept too, after the target's and without repeats.
        for (const QString& m : std::as_const(meanings.MeasureWords)) {
            if (!resolved.MeasureWords.contains(m))
                resolved.MeasureWords.append(m);
        }
        return resolved;
    }
    return meanings;
}

// One reading under construction, filled from every entry whose marked pinyin is the same. Order
// is its position at first appearance and settles ties in the sort.
struct Gathered {
    QString Pinyin;
    QStringList Meanings, Notes, MeasureWords;
    LearnerRank Rank;
    int Order = 0;
};

// Appends what is not there yet, by exact comparison, so earlier entries keep their place in
// front.
void AppendNew(QStringList& to, const QStringList& from) {
    for (const QString& s : from) {
        if (!to.contains(s))
            to.append(s);
    }
}

} // namespace

QList<OfflineReading> OfflineReadings(const OfflineDictionary& dictionary, const QString& word) {
    QList<OfflineDictionary::Reading> entries = dictionary.Readings(word);
    // A name's entry adds to the reading of the same marks after the common word's meanings.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const auto& e) { return !IsCapitalised(e.Pinyin); });
    const WordLevels& levels = dictionary.Levels();
    QList<Gathered> gathered;
    for (const OfflineDictionary::Reading& entry : std::as_const(entries)) {
        const QString pinyin = PinyinDictionary::MarkTones(entry.Pinyin);
        qsizetype at = 0;
        while (at < gathered.size() && gathered[at].Pinyin != pinyin)
            ++at;
        if (at == gathered.size()) {
            Gathered g;
            g.Pinyin = pinyin;
            g.Order = static_cast<int>(at);
            // Starts from a real rank, so that the minimum taken below never competes with a
            // default one.
            g.Rank = RankOf(levels.Of(word, entry.Pinyin), word, entry.Pinyin, false);
            gathered.append(g);
        }
        // Taken after the append, which may move the list's elements and would leave an earlier
        // reference dangling.
        Gathered& g = gathered[at];
        const LearnerMeanings meanings = MeaningsOf(dictionary, word, entry);
        AppendNew(g.Meanings, meanings.Meanings);
        AppendNew(g.Notes, meanings.Notes);
        AppendNew(g.MeasureWords, meanings.MeasureWords);
        const LearnerRank other = RankOf(levels.Of(word, entry.Pinyin), word, entry.Pinyin, false);
        // A merged reading ranks as well as its best entry.
        g.Rank = std::min(g.Rank, other);
    }
    for (Gathered& g : gathered) {
        g.Rank.Length = 0; // one word: readings differ only by level and kind
        // A reading left without meanings moves from group 1 to group 2, so it no longer ranks
        // beside readings that explain themselves.
        if (g.Meanings.isEmpty() && g.Rank.Group == 1)
            g.Rank.Group = 2;
    }
    std::stable_sort(gathered.begin(), gathered.end(), [](const Gathered& a, const Gathered& b) {
        return a.Rank < b.Rank || (!(b.Rank < a.Rank) && a.Order < b.Order);
    });
    QList<OfflineReading> readings;
    for (const Gathered& g : std::as_const(gathered)) {
        // Notes stand in when there are no meanings, so a pure reference still shows where it
        // points.
        const QStringList& shown = g.Meanings.isEmpty() ? g.Notes : g.Meanings;
        readings.append({g.Pinyin, WholeMeanings(shown, OfflineMeaningChars), g.MeasureWords});
    }
    return readings;
}

// A reading "yín háng" with "bank", the measure word "家" and the text "measure word: %s" gives
// "yínháng: bank; measure word: 家". With neither meanings nor measure words the line is the pinyin
// alone, without a colon.
QString OfflineDefinition(const QList<OfflineReading>& readings, const QString& measureWordText) {
    QStringList lines;
    for (const OfflineReading& r : readings) {
        QStringList parts;
        if (!r.Meanings.isEmpty())
            parts.append(r.Meanings);
        if (!r.MeasureWords.isEmpty() && !measureWordText.isEmpty())
            parts.append(FormatText(measureWordText, {r.MeasureWords.join(QStringLiteral(", "))}));
        const QString pinyin = WrittenPinyin(r.Pinyin);
        lines.append(parts.isEmpty()
                         ? pinyin
                         : pinyin + QStringLiteral(": ") + parts.join(QStringLiteral("; ")));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Entry points into the word list given to Best, which must stay unchanged while candidates are in
// use.
struct Candidate {
    const OfflineDictionary::Word* Entry = nullptr;
    LearnerRank Rank;
};

OfflineExample ExampleOf(const OfflineDictionary& dictionary,
                         const OfflineDictionary::Word& entry) {
    OfflineExample example;
    example.Word = entry.Text;
    example.Pinyin = WrittenPinyin(entry.Entry.Pinyin);
    const LearnerMeanings meanings = CleanMeanings(
        dictionary.TranslatedSenses(entry.Text, entry.Entry.Pinyin) + entry.Entry.Meanings);
    const QStringList& first = meanings.Meanings.isEmpty() ? meanings.Notes : meanings.Meanings;
    // The count is cut first, to three meanings, and the length limit then applies to what
    // remains.
    example.Meanings = WholeMeanings(first.mid(0, OfflineExampleMeanings), OfflineMeaningChars);
    return example;
}

// Ranks the entries and keeps the best limit, each word once in its best reading; for typed
// pinyin, the words read exactly as typed first. Only the kept ones are cleaned up.
QList<OfflineExample> Best(const OfflineDictionary& dictionary,
                           const QList<OfflineDictionary::Word>& words, const QString& skip,
                           const PinyinQuery* typed, int limit) {
    const WordLevels& levels = dictionary.Levels();
    QList<Candidate> candidates;
    candidates.reserve(words.size());
    for (const OfflineDictionary::Word& entry : words) {
        if (entry.Text == skip)
            continue;
        // The level of the reading; a common reading the lists do not name takes the word's,
        // behind the reading they do name (吗 ma, not má).
        WordLevel level = levels.Of(entry.Text, entry.Entry.Pinyin);
        bool otherReading = false;
        // A capitalised reading is left unlisted, so a name does not borrow the level of the
        // common word written the same.
        if (!level.Listed() && levels.Of(entry.Text).Listed() &&
            !IsCapitalised(entry.Entry.Pinyin)) {
            level = levels.Of(entry.Text);
            otherReading = true;
        }
        Candidate c;
        c.Entry = &entry;
        c.Rank =
            RankOf(level, entry.Text, entry.Entry.Pinyin, OnlyReferences(entry.Entry.Meanings));
        c.Rank.OtherReading = otherReading ? 1 : 0;
        if (const int corpus = dictionary.CorpusRank(entry.Text); corpus > 0)
            c.Rank.CorpusRank = corpus;
        if (typed) {
            // The view passed below only borrows these bytes, so they need a named array that
            // lives through the call.
            const QByteArray reading = entry.Entry.Pinyin.toLatin1();
            // Fit is 0 for a reading typed in full and 1 for one that merely starts so.
            c.Rank.Fit = typed->IsReading(QLatin1StringView(reading)) ? 0 : 1;
        }
        candidates.append(c);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Rank < b.Rank; });
    QList<OfflineExample> best;
    QSet<QString> seen;
    for (const Candidate& c : std::as_const(candidates)) {
        // The list is sorted, so a word's first appearance is its best reading and later ones are
        // dropped.
        if (seen.contains(c.Entry->Text))
            continue;
        seen.insert(c.Entry->Text);
        best.append(ExampleOf(dictionary, *c.Entry));
        // Tested after the append, so limit must be positive: with 0 the sizes would never match
        // and every word would be returned.
        if (best.size() == limit)
            break;
    }
    return best;
}

} // namespace

QList<OfflineExample> OfflineExamples(const OfflineDictionary& dictionary, const QString& word) {
    if (word.isEmpty())
        return {};
    // Up to 20000 candidates are ranked to show 10, since the dictionary's own order says nothing
    // about usefulness to a learner.
    return Best(dictionary, dictionary.WordsContaining(word, OfflineCandidateLimit), word, nullptr,
                OfflineExampleCount);
}

QList<OfflineExample> OfflineWordsReadAs(const OfflineDictionary& dictionary, const QString& typed,
                                         int limit) {
    const PinyinQuery query(typed);
    // Stops a limit of 0 or less here, as Best relies on a positive one.
    if (query.IsEmpty() || limit <= 0)
        return {};
    // The words read exactly so first, then those whose reading only starts so.
    return Best(dictionary, dictionary.WordsReadAs(query, OfflineCandidateLimit), QString(), &query,
                limit);
}
