// The Learn order over one vocabulary.
#include "LearnQueue.h"

#include <algorithm>
#include <climits>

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

void LearnQueue::Update(const QString& word, const FsrsCard& card) {
    const auto it = indexOf_.constFind(word);
    if (it == indexOf_.constEnd() || card.State == CardState::New) {
        return;
    }
    auto& due = due_[static_cast<size_t>(*it)];
    if (due) {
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
    return static_cast<int>(std::distance(byDue_.begin(), byDue_.upper_bound({nowMs, INT_MAX})));
}

LearnPick LearnQueue::Next(qint64 nowMs, qint64 dayStartMs, int newPerDay) const {
    if (!byDue_.empty() && byDue_.begin()->first <= nowMs) {
        return {LearnPick::Kind::Due, byDue_.begin()->second, std::nullopt};
    }
    if (NewToday(dayStartMs) < newPerDay) {
        // Skip the words answered since the queue was built (or repeated in the list).
        int& first = firstNew_;
        const auto count = static_cast<int>(words_.size());
        while (first < count &&
               (due_[static_cast<size_t>(first)] || indexOf_.value(words_[first]) != first)) {
            ++first;
        }
        if (first < count) {
            return {LearnPick::Kind::New, first, std::nullopt};
        }
    }
    LearnPick pick;
    if (!byDue_.empty()) {
        pick.NextDueMs = byDue_.begin()->first;
    }
    return pick;
}
