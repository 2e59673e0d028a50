// LearnQueue: the order of the Learn play mode over one vocabulary: due words first, the most
// overdue first, then new words up to a number per day, else the time of the next due word.
#pragma once

#include "FsrsScheduler.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <utility>
#include <vector>

// What the bar should show next in Learn mode.
struct LearnPick {
    enum class Kind {
        Due,        // a word whose card is due: Index is set
        New,        // a word never answered, within today's allowance: Index is set
        NothingDue, // nothing to learn now: NextDueMs tells when (absent: no card waits)
    };
    Kind What = Kind::NothingDue;
    int Index = -1; // into the word list the queue was built from
    std::optional<qint64> NextDueMs;
    bool operator==(const LearnPick&) const = default;
};

// Holds the cards of the words in play and answers Next in logarithmic time, so that a
// vocabulary of tens of thousands of words costs nothing per step. Pure: the clock and the
// start of the local day come in as arguments.
class LearnQueue {
public:
    // `words` in vocabulary order (a repeated word counts once, at its first place);
    // `cards` as the store holds them, cards of words not in the list are ignored;
    // `firstReviews` the first-answer times of the vocabulary's cards.
    LearnQueue(const QStringList& words, const std::vector<std::pair<QString, FsrsCard>>& cards,
               std::vector<qint64> firstReviews);

    // `newPerDay` new words may be introduced per local day starting at `dayStartMs`.
    LearnPick Next(qint64 nowMs, qint64 dayStartMs, int newPerDay) const;

    // After an answer: the word's card as the store returned it.
    void Update(const QString& word, const FsrsCard& card);

    int NewToday(qint64 dayStartMs) const;
    int DueCount(qint64 nowMs) const;

private:
    QStringList words_;
    QHash<QString, int> indexOf_;
    std::vector<std::optional<qint64>> due_; // per index: the card's due time, none if New
    std::set<std::pair<qint64, int>> byDue_; // (due, index) of every word with a card
    std::multiset<qint64> firstReviews_;
    // No index below it is New; it only grows, as cards are never removed. Next moves it
    // past words answered since, which changes no answer Next gives.
    mutable int firstNew_ = 0;
};
