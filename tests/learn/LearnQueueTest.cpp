// SPDX-License-Identifier: GPL-3.0-or-later
// The Learn order on a fake clock: due words by how overdue they are, then new words within
// the allowance of the day, else the time of the next due word.
#include "LearnQueue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Hour = 3'600'000;
constexpr qint64 Day = FsrsScheduler::DayMs;
constexpr qint64 DayStart = 1'704'067'200'000; // a local midnight, as the caller computes it
constexpr qint64 Now = DayStart + 12 * Hour;

FsrsCard DueAt(qint64 due) {
    FsrsCard card;
    card.State = CardState::Review;
    card.Due = due;
    card.LastReview = due - Day;
    card.Stability = 1;
    card.Difficulty = 5;
    return card;
}

} // namespace

void PrintTo(const LearnPick& p, std::ostream* os) {
    *os << "{kind " << static_cast<int>(p.What) << " index " << p.Index << " next "
        << (p.NextDueMs ? std::to_string(*p.NextDueMs) : std::string("none")) << "}";
}

namespace {

LearnPick Due(int index) {
    return {LearnPick::Kind::Due, index, std::nullopt};
}
LearnPick New(int index) {
    return {LearnPick::Kind::New, index, std::nullopt};
}
LearnPick NothingUntil(std::optional<qint64> due, bool newLimitReached = false) {
    return {LearnPick::Kind::NothingDue, -1, due, newLimitReached};
}

TEST(LearnQueue, DueWordsFirstThenNewWordsThenTheNextDueTime) {
    const QStringList words{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"a"_s, u"f"_s};
    LearnQueue queue(words,
                     {{u"b"_s, DueAt(Now - 1 * Hour)},
                      {u"d"_s, DueAt(Now - 3 * Hour)},
                      {u"e"_s, DueAt(Now + 2 * Hour)},
                      {u"gone"_s, DueAt(Now - 10 * Hour)}}, // no longer in the vocabulary
                     {DayStart - Hour, DayStart + Hour});   // one new word yesterday, one today
    EXPECT_EQ(queue.DueCount(Now), 2);
    EXPECT_EQ(queue.NewToday(DayStart), 1);

    // The most overdue first; an answer moves the word out of the way.
    EXPECT_EQ(queue.Next(Now, DayStart, 3), Due(3));
    queue.Update(u"d"_s, DueAt(Now + 5 * Day));
    EXPECT_EQ(queue.Next(Now, DayStart, 3), Due(1));
    queue.Update(u"b"_s, DueAt(Now + 3 * Day));

    // Then new words in vocabulary order, two more today.
    EXPECT_EQ(queue.Next(Now, DayStart, 3), New(0));
    FsrsCard learning = FsrsScheduler().Review({}, ReviewRating::Good, Now);
    queue.Update(u"a"_s, learning);
    EXPECT_EQ(queue.Next(Now, DayStart, 3), New(2));
    // Shown but not answered: the same word is offered again.
    EXPECT_EQ(queue.Next(Now + 1000, DayStart, 3), New(2));
    queue.Update(u"c"_s, FsrsScheduler().Review({}, ReviewRating::Again, Now + 2000));
    EXPECT_EQ(queue.NewToday(DayStart), 3);

    // The allowance is spent: nothing is due until c's one-minute step.
    const qint64 cDue = Now + 2000 + FsrsScheduler::MinuteMs;
    EXPECT_EQ(queue.Next(Now + 3000, DayStart, 3), NothingUntil(cDue, true));
    EXPECT_EQ(queue.Next(cDue, DayStart, 3), Due(2));
    queue.Update(u"c"_s, DueAt(Now + 4 * Day));
    // Two hours on, a (due since its ten-minute step) is more overdue than e.
    EXPECT_EQ(queue.Next(Now + 2 * Hour, DayStart, 3), Due(0));
    queue.Update(u"a"_s, DueAt(Now + 7 * Day));
    EXPECT_EQ(queue.Next(Now + 2 * Hour, DayStart, 3), Due(4));
    queue.Update(u"e"_s, DueAt(Now + 6 * Day));
    EXPECT_EQ(queue.Next(Now + 3 * Hour, DayStart, 3), NothingUntil(Now + 3 * Day, true));

    // The next day brings new words again; the repeated "a" is not new a second time.
    EXPECT_EQ(queue.Next(Now + Day, DayStart + Day, 3), New(6));
    queue.Update(u"f"_s, DueAt(Now + 8 * Day));
    EXPECT_EQ(queue.Next(Now + Day, DayStart + Day, 3), NothingUntil(Now + 3 * Day));
}

// The ambient round: every due word once, the most overdue first, then the words shown and not
// answered again in the order they were shown, so that none comes twice in a row while another
// is due. New words join the round; an answered word leaves it; a card falling due meanwhile
// comes before the words waiting for their second turn.
TEST(LearnQueue, WordsShownAndNotAnsweredComeRoundAfterTheOthers) {
    const QStringList words{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"n"_s, u"m"_s};
    LearnQueue queue(words,
                     {{u"a"_s, DueAt(Now - 1 * Hour)},
                      {u"b"_s, DueAt(Now - 3 * Hour)},
                      {u"c"_s, DueAt(Now - 2 * Hour)},
                      {u"d"_s, DueAt(Now + 1 * Hour)}},
                     {});
    const auto step = [&](qint64 now, int newPerDay) {
        const LearnPick pick = queue.Next(now, DayStart, newPerDay);
        queue.Shown(pick.Index, now);
        return pick;
    };
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i)
        shown.push_back(step(Now + i * 1000, 0).Index);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0})) << "each twice, by overdue";
    EXPECT_EQ(queue.DueCount(Now), 3);

    // b is answered: it leaves the round at once.
    queue.Update(u"b"_s, DueAt(Now + 5 * Day));
    EXPECT_EQ(step(Now, 0), Due(2));
    EXPECT_EQ(step(Now, 0), Due(0));
    EXPECT_EQ(step(Now, 0), Due(2));
    // d falls due: it comes before the waiting words.
    EXPECT_EQ(step(Now + 2 * Hour, 0), Due(3));
    EXPECT_EQ(step(Now + 2 * Hour, 0), Due(0));

    // With an allowance of one new word, n joins the round and waits its turn like the others;
    // m stays out until n is answered.
    EXPECT_EQ(step(Now + 2 * Hour, 1), New(4));
    EXPECT_EQ(step(Now + 2 * Hour, 1), Due(2));
    EXPECT_EQ(step(Now + 2 * Hour, 1), Due(3));
    EXPECT_EQ(step(Now + 2 * Hour, 1), Due(0));
    EXPECT_EQ(step(Now + 2 * Hour, 1), New(4));
    // A lone due word comes again: nothing else waits.
    for (const char* word : {"a", "c", "d"})
        queue.Update(QString::fromLatin1(word), DueAt(Now + 4 * Day));
    EXPECT_EQ(step(Now + 2 * Hour, 1), New(4));
    queue.Update(u"n"_s, FsrsScheduler().Review({}, ReviewRating::Good, Now + 2 * Hour));
    EXPECT_EQ(queue.NewToday(DayStart), 1);
    EXPECT_EQ(queue.Next(Now + 2 * Hour, DayStart, 1),
              NothingUntil(Now + 2 * Hour + 10 * 60'000, true));
    EXPECT_EQ(queue.Next(Now + 2 * Hour, DayStart, 2), New(5));
}

TEST(LearnQueue, EdgeCases) {
    // No word has a card and no new word is allowed: nothing, and no time to wait for.
    EXPECT_EQ(LearnQueue({u"a"_s}, {}, {}).Next(Now, DayStart, 0),
              NothingUntil(std::nullopt, true));
    EXPECT_EQ(LearnQueue({}, {}, {}).Next(Now, DayStart, 20), NothingUntil(std::nullopt));
    // A card due exactly now is due; one due a millisecond later is not.
    LearnQueue queue({u"a"_s, u"b"_s}, {{u"a"_s, DueAt(Now)}, {u"b"_s, DueAt(Now + 1)}}, {});
    EXPECT_EQ(queue.Next(Now, DayStart, 0), Due(0));
    EXPECT_EQ(queue.Next(Now - 1, DayStart, 0), NothingUntil(Now));
    // Ties on the due time keep the vocabulary order.
    LearnQueue tied({u"a"_s, u"b"_s}, {{u"b"_s, DueAt(Now)}, {u"a"_s, DueAt(Now)}}, {});
    EXPECT_EQ(tied.Next(Now, DayStart, 0), Due(0));
}

} // namespace
