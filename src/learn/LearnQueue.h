// SPDX-License-Identifier: GPL-3.0-or-later
// LearnQueue: the order of the Learn play mode over one vocabulary: a round through the due
// words (the most overdue first) and today's new words, in which a word shown and not answered
// comes round again after the others; else the time of the next due word.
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
    // Today's new words are used up while words never answered remain.
    bool NewLimitReached = false;
    bool operator==(const LearnPick&) const = default;
};

// Holds the cards of the words in play and answers Next in logarithmic time (plus the new words
// waiting in the round), so that a vocabulary of tens of thousands of words costs nothing per
// step. Pure: the clock and the start of the local day come in as arguments.
class LearnQueue {
public:
    // `words` in vocabulary order (a repeated word counts once, at its first place);
    // `cards` as the store holds them, cards of words not in the list are ignored;
    // `firstReviews` the first-answer times of the vocabulary's cards.
    LearnQueue(const QStringList& words, const std::vector<std::pair<QString, FsrsCard>>& cards,
               std::vector<qint64> firstReviews);

    // The round, in this order: the due words not yet shown, the most overdue first; the new
    // words not yet shown, in vocabulary order, while fewer than `newPerDay` words had their
    // first answer in the local day starting at `dayStartMs`; then the words shown and not
    // answered, the one shown longest ago first.
    LearnPick Next(qint64 nowMs, qint64 dayStartMs, int newPerDay) const;

    // The bar showed the word Next picked: unanswered, it waits for its turn again.
    void Shown(int index, qint64 nowMs);

    // After an answer: the word's card as the store returned it. It leaves the round.
    void Update(const QString& word, const FsrsCard& card);

    int NewToday(qint64 dayStartMs) const;
    int DueCount(qint64 nowMs) const;

private:
    bool IsNew(int index) const;
    // The first new word at or after `from` that is not waiting; -1 when none is left.
    int NextNew(int from) const;
    void StopWaiting(int index);

    QStringList words_;
    QHash<QString, int> indexOf_;
    std::vector<std::optional<qint64>> due_; // per index: the card's due time, none if New
    std::set<std::pair<qint64, int>> byDue_; // (due, index) of every card not waiting
    std::multiset<qint64> firstReviews_;
    // (turn, index) of the words shown and not answered; a larger turn was shown later.
    std::set<std::pair<qint64, int>> waiting_;
    QHash<int, qint64> turnOf_;
    qint64 turns_ = 0;
    int waitingNew_ = 0;
    // No index below it is New; it only grows, as cards are never removed. Next moves it
    // past words answered since, which changes no answer Next gives.
    mutable int firstNew_ = 0;
};
