// SPDX-License-Identifier: GPL-3.0-or-later
// PackageImport: a package's errors and note problems as the import's, and the guessed deck.
#include "PackageImport.h"

#include "SpeechText.h"

#include <algorithm>

namespace {
// Decks looked into when the deck is guessed: those with the most notes.
constexpr qsizetype GuessedDecks = 20;

// One field with a Chinese character is enough; a note without fields gives false.
bool HoldsChinese(const QStringList& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const QString& f) { return HoldsHan(f); });
}
} // namespace

ImportFileError PackageError(DeckPackageError error) {
    switch (error) {
    case DeckPackageError::None:
        return ImportFileError::None;
    case DeckPackageError::Unreadable:
        return ImportFileError::PackageUnreadable;
    case DeckPackageError::UnsafeName:
        return ImportFileError::PackageUnsafe;
    case DeckPackageError::TooLarge:
        return ImportFileError::PackageTooLarge;
    case DeckPackageError::NoCollection:
        return ImportFileError::PackageNoCollection;
    case DeckPackageError::Refused:
        return ImportFileError::PackageRefused;
    case DeckPackageError::TooComplex:
        return ImportFileError::PackageTooComplex;
    case DeckPackageError::TooMuchText:
        return ImportFileError::PackageTooMuchText;
    case DeckPackageError::Stopped:
        return ImportFileError::Stopped;
    }
    // Reached only by a value outside the cases above, which is reported as an unreadable package.
    return ImportFileError::PackageUnreadable;
}

// Every problem other than LongField is reported as LongNote.
ImportProblem ProblemOf(DeckNoteProblem problem) {
    return problem == DeckNoteProblem::LongField ? ImportProblem::LongField
                                                 : ImportProblem::LongNote;
}

// Samples the largest decks and returns the id of the one with the most Chinese notes in its
// sample, or 0 when no deck has notes.
qint64 GuessDeck(DeckPackage& package) {
    qint64 best = 0;
    // Below any real score, so a deck without Chinese can still be chosen when nothing better
    // turns up.
    int bestScore = -1;
    qint64 bestNotes = -1;
    QList<DeckInfo> decks = package.Decks();
    std::stable_sort(decks.begin(), decks.end(),
                     [](const DeckInfo& a, const DeckInfo& b) { return a.Notes > b.Notes; });
    // Cut after sorting, so the decks dropped are the smallest.
    if (decks.size() > GuessedDecks)
        decks.resize(GuessedDecks);
    for (const DeckInfo& deck : std::as_const(decks)) {
        if (deck.Notes == 0)
            continue;
        int score = 0, seen = 0;
        package.ForEachNote(deck.Id, [&](const QStringList& fields) {
            score += HoldsChinese(fields) ? 1 : 0;
            // Turns false at the 50th note to end the sample, which keeps large packages quick to
            // judge.
            return ++seen < 50;
        });
        // The score is a count, not a share: 40 Chinese notes in a deck of 80 beat 12 found in a
        // deck of 300. On equal scores the larger deck stays.
        if (score > bestScore || (score == bestScore && deck.Notes > bestNotes)) {
            best = deck.Id;
            bestScore = score;
            bestNotes = deck.Notes;
        }
    }
    return best;
}
