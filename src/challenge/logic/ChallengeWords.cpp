// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeWords: the random draw, the visit of the challenge file, and its update after a
// challenge.
#include "ChallengeWords.h"

void ChallengeLists::Clear() {
    Words.clear();
    Pinyins.clear();
    Explanations.clear();
    Results.clear();
    Indexes.clear();
}

void ChallengeLists::Append(const QString& word, const QString& pinyin, const QString& explanation,
                            int index) {
    Words.append(word);
    Pinyins.append(pinyin);
    Explanations.append(explanation);
    Results.append(QString(u'0'));
    Indexes.append(QString::number(index));
}

namespace {

void DrawAtRandom(const WordLists& vocabulary, int challengeWordCount, ChallengeLists& lists,
                  const NumberBag::RandomSource& random) {
    NumberBag bag(random);
    bag.AddRange(1, vocabulary.Count());
    while (bag.Count() > 0 && lists.Count() < challengeWordCount) {
        const int i = bag.TakeRandom() - 1;
        lists.Append(vocabulary.Words.value(i), vocabulary.Pinyins.value(i),
                     vocabulary.Explanations.value(i), i);
    }
}

// Visits the sorted lines from the last one, handing the first places of the challenge to
// their words and dropping the lines that no longer match the vocabulary. A line at a place
// beyond the challenge that would be used ends the visit.
void VisitChallengeLines(const WordLists& vocabulary, int challengeWordCount, QStringList& lines,
                         ChallengeLists& lists) {
    for (qsizetype p = lines.size() - 1; p >= 0; --p) {
        const ChallengeLine line = ParseChallengeLine(lines[p]);
        if (IndexIgnoringCase(lists.Words, line.Word) >= 0)
            continue;
        const qsizetype c = IndexIgnoringCase(vocabulary.Words, line.Word);
        if (c < 0) {
            lines.removeAt(p);
            continue;
        }
        if (p > challengeWordCount - 1)
            break;
        const QString pinyin = vocabulary.Pinyins.value(c);
        const QString explanation = vocabulary.Explanations.value(c);
        lists.Words[p] = line.Word;
        lists.Pinyins[p] = pinyin;
        lists.Explanations[p] = explanation;
        lists.Indexes[p] = QString::number(c);
        // A line whose texts the vocabulary no longer has would never be matched by a right
        // answer again; the word is asked with today's texts and the line goes.
        if (line.Explanation != explanation || line.Pinyin != pinyin)
            lines.removeAt(p);
    }
}

} // namespace

FileOutcome LoadChallengeWords(const WordLists& vocabulary, int challengeWordCount,
                               const ChallengeFolder& folder, const QString& vocabularyName,
                               ChallengeLists& lists, const NumberBag::RandomSource& random) {
    lists.Clear();
    DrawAtRandom(vocabulary, challengeWordCount, lists, random);

    const QString path = folder.ChallengePath(vocabularyName);
    LinesRead read = folder.Read(path);
    if (!read.Exists)
        return {};
    if (!read.Ok)
        return {false, read.Error};
    SortIgnoringCase(read.Lines);
    VisitChallengeLines(vocabulary, lists.Count(), read.Lines, lists);

    FileOutcome outcome;
    outcome.Ok = folder.Write(path, read.Lines, &outcome.Error, read.Unreadable);
    return outcome;
}

FileOutcome UpdateChallengeFile(const ChallengeFolder& folder, const QString& vocabularyName,
                                const QStringList& rightLines, const QStringList& wrongLines) {
    const QString path = folder.ChallengePath(vocabularyName);
    const LinesRead read = folder.Read(path);
    if (!read.Ok)
        return {false, read.Error};

    QStringList lines = wrongLines;
    if (read.Exists) {
        lines = SortedUnique(read.Lines);
        for (const QString& right : rightLines) {
            const qsizetype at = IndexIgnoringCase(lines, right);
            if (at >= 0)
                lines.removeAt(at);
        }
        for (const QString& wrong : wrongLines)
            AddSortedUnique(lines, wrong);
    }
    FileOutcome outcome;
    outcome.Ok = folder.Write(path, lines, &outcome.Error, read.Unreadable);
    return outcome;
}
