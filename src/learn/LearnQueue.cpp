// SPDX-License-Identifier: GPL-3.0-or-later
// The Learn order over one vocabulary.
#include "LearnQueue.h"

#include <algorithm>
#include <climits>

// Keeps a word with a card in one of two ordered sets: byDue_ until it is shown as due, then
// waiting_ until it is answered. A new word is in neither until Shown puts it into waiting_;
// Update takes a word out and files it in byDue_ under its new due time. Next leaves both sets as
// they are, so the caller has to report what it showed and what was answered. turnOf_ mirrors
// waiting_ by index and waitingNew_ counts its new words, so the three must change together.
LearnQueue::LearnQueue(const QStringList& words,
                       const std::vector<std::pair<QString, FsrsCard>>& cards,
                       std::vector<qint64> firstReviews)
    : words_(words), firstReviews_(firstReviews.begin(), firstReviews.end()) {
    due_.resize(static_cast<size_t>(words_.size()));
    indexOf_.reserve(words_.size());
    // Walking backwards, the first place of a repeated word is the one that stays.
    for (int i = static_cast<int>(words_.size()) - 1; i >= 0; --i) {
        indexOf_.insert(words_[i], i);
    }
    for (const auto& [word, card] : cards) {
        const auto it = indexOf_.constFind(word);
        if (it == indexOf_.constEnd() || card.State == CardState::New) {
            continue;
        }
        due_[static_cast<size_t>(*it)] = card.Due;
        byDue_.emplace(card.Due, *it);
    }
}

bool LearnQueue::IsNew(int index) const {
    // The second test drops repeats: in the list A, B, A the word A maps to 0, so place 2 is never
    // new.
    return !due_[static_cast<size_t>(index)] && indexOf_.value(words_[index]) == index;
}

void LearnQueue::StopWaiting(int index) {
    const auto turn = turnOf_.constFind(index);
    if (turn == turnOf_.constEnd()) {
        return;
    }
    waiting_.erase({*turn, index});
    turnOf_.erase(turn);
    // This must still see the word as it was before the answer, so Update calls StopWaiting before
    // it sets the due time; otherwise waitingNew_ would stay one too high.
    if (IsNew(index)) {
        --waitingNew_;
    }
}

void LearnQueue::Shown(int index, qint64 nowMs) {
    if (index < 0 || index >= static_cast<int>(words_.size())) {
        return;
    }
    const auto& due = due_[static_cast<size_t>(index)];
    const bool waiting = turnOf_.contains(index);
    if (due && !waiting) {
        // A card shown before it fell due (the vocabulary played on meanwhile) keeps its place.
        if (*due > nowMs) {
            return;
        }
        byDue_.erase({*due, index});
    } else if (!due && !waiting) {
        if (!IsNew(index)) {
            return;
        }
        ++waitingNew_;
    }
    if (waiting) {
        // The pair is found by its old turn, so it has to go before turnOf_ is overwritten, or the
        // word would stand in the round twice.
        waiting_.erase({turnOf_.value(index), index});
    }
    turnOf_.insert(index, ++turns_);
    waiting_.emplace(turns_, index);
}

void LearnQueue::Update(const QString& word, const FsrsCard& card) {
    const auto it = indexOf_.constFind(word);
    if (it == indexOf_.constEnd() || card.State == CardState::New) {
        return;
    }
    StopWaiting(*it);
    auto& due = due_[static_cast<size_t>(*it)];
    if (due) {
        // Erases nothing for a word that was waiting, as Shown already took it out of byDue_.
        byDue_.erase({*due, *it});
    } else {
        firstReviews_.insert(card.LastReview); // its first answer
    }
    due = card.Due;
    byDue_.emplace(card.Due, *it);
}

int LearnQueue::NewToday(qint64 dayStartMs) const {
    const auto from = firstReviews_.lower_bound(dayStartMs);
    const auto to = firstReviews_.lower_bound(dayStartMs + FsrsScheduler::DayMs);
    return static_cast<int>(std::distance(from, to));
}

int LearnQueue::DueCount(qint64 nowMs) const {
    int waitingDue = 0;
    for (const auto& [turn, index] : waiting_) {
        waitingDue += due_[static_cast<size_t>(index)] ? 1 : 0;
    }
    // INT_MAX puts the bound after every index at nowMs, so a card due in this very millisecond
    // counts.
    return waitingDue +
           static_cast<int>(std::distance(byDue_.begin(), byDue_.upper_bound({nowMs, INT_MAX})));
}

int LearnQueue::NextNew(int from) const {
    const auto count = static_cast<int>(words_.size());
    for (int i = from; i < count; ++i) {
        if (IsNew(i) && !turnOf_.contains(i)) {
            return i;
        }
    }
    return -1;
}

LearnPick LearnQueue::Next(qint64 nowMs, qint64 dayStartMs, int newPerDay) const {
    if (!byDue_.empty() && byDue_.begin()->first <= nowMs) {
        return {LearnPick::Kind::Due, byDue_.begin()->second, std::nullopt};
    }
    // Skip the words answered since the queue was built (or repeated in the list).
    const auto count = static_cast<int>(words_.size());
    while (firstNew_ < count && !IsNew(firstNew_)) {
        ++firstNew_;
    }
    const int allowance = newPerDay - NewToday(dayStartMs);
    // New words already waiting use up part of the allowance. With newPerDay 10 and 7 first
    // answers today it is 3: two waiting words let one more in, three let none.
    if (allowance > waitingNew_) {
        const int index = NextNew(firstNew_);
        if (index >= 0) {
            return {LearnPick::Kind::New, index, std::nullopt};
        }
    }
    // The waiting words; new ones only while today's allowance lasts.
    for (const auto& [turn, index] : waiting_) {
        if (due_[static_cast<size_t>(index)]) {
            return {LearnPick::Kind::Due, index, std::nullopt};
        }
        if (allowance > 0) {
            return {LearnPick::Kind::New, index, std::nullopt};
        }
    }
    LearnPick pick;
    if (!byDue_.empty()) {
        pick.NextDueMs = byDue_.begin()->first;
    }
    pick.NewLimitReached = allowance <= 0 && firstNew_ < count;
    return pick;
}
