// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bar's step and delayed step, driven step by step with the options of the menu.
#include "PlayLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three words: a plain one, one whose traditional form differs, one with "(", ")" and "/".
PlayLoop ThreeWords(int playIndex = 0) {
    // The three lists are parallel: index i in each of them belongs to the same word, so they must
    // keep the same length.
    PlayLoop loop;
    loop.Words = {QStringLiteral("你好"), QStringLiteral("头发"), QStringLiteral("(一)点儿/一些")};
    loop.Pinyins = {QStringLiteral("nǐ hǎo"), QStringLiteral("tóu fa"), QStringLiteral("yīdiǎnr")};
    loop.Explanations = {QStringLiteral("hello"), QStringLiteral("hair"), QStringLiteral("a bit")};
    // The index is stored unchecked, so a case can begin at 7 or -1 and leave it to the first step
    // to bring it into range.
    loop.PlayIndex = playIndex;
    return loop;
}

// The lead texts of `steps` steps, running the delayed step after every step that asks for it.
QStringList Leads(PlayLoop& loop, const PlayOptions& options, int steps) {
    QStringList leads;
    for (int i = 0; i < steps; ++i) {
        const StepResult step = loop.Step(options);
        leads << step.Lead;
        // With Delay alone the step leaves PlayIndex where it is, so without this call the next
        // step would show the same word again. A step that does not set StartTimer2, such as
        // Secret with Delay, has already moved on by itself.
        if (step.StartTimer2)
            loop.DelayedStep(options);
    }
    return leads;
}

// The length of leads also sets how many steps a case runs, and start is a raw index that may lie
// outside the list.
struct SequenceCase {
    const char* name;
    PlayOptions options;
    int start;
    QStringList leads;
    int indexAfter;
};

TEST(PlayLoop, StepSequences) {
    PlayOptions plain;
    PlayOptions delay;
    delay.Delay = true;
    PlayOptions secretDelay;
    secretDelay.Secret = true;
    secretDelay.Delay = true;
    PlayOptions desktopDelay;
    desktopDelay.Desktop = true;
    desktopDelay.Delay = true;
    const QString a = QStringLiteral("你好"), b = QStringLiteral("头发"),
                  c = QStringLiteral("(一)点儿/一些");
    // With three words, start 1 goes 1, 2, 0, 1 and leaves 2. Start 7 shows index 0, then 1, and
    // leaves 2. In the delayed case from 2, each delayed step does the moving: 2 to 0, 0 to 1, 1
    // to 2.
    const SequenceCase cases[] = {
        {"wraps after the last word", plain, 1, {b, c, a, b}, 2},
        {"a stored index past the end starts again at 0", plain, 7, {a, b}, 2},
        {"a missing index (-1) starts at 0", plain, -1, {a}, 1},
        {"the delayed step advances instead of the step", delay, 2, {c, a, b}, 2},
        {"Desktop display with Delay advances in the delayed step", desktopDelay, 0, {a, b}, 2},
        {"Secret display with Delay moves on", secretDelay, 0, {a, b, c, a}, 1},
    };
    for (const SequenceCase& k : cases) {
        PlayLoop loop = ThreeWords(k.start);
        EXPECT_EQ(Leads(loop, k.options, static_cast<int>(k.leads.size())), k.leads) << k.name;
        // This must come after Leads, which works on the same loop by reference and moves its
        // index.
        EXPECT_EQ(loop.PlayIndex, k.indexAfter) << k.name;
    }
}

// A 10 MB explanation made the bar 32,767 px wide: each field shows its first 500 characters.
TEST(PlayLoop, LongFieldsAreCutTo500CharactersWithAnEllipsis) {
    PlayLoop loop;
    const QString huge(1'000'000, QChar(u'x'));
    loop.Words = {QString(500, QChar(u'字'))};
    loop.Pinyins = {huge};
    // The emoji takes two UTF-16 units, at positions 499 and 500 counted from 0, so a plain cut at
    // 500 would keep half of it. The expected text is therefore 499 letters and the ellipsis.
    loop.Explanations = {QString(499, QChar(u'e')) + QStringLiteral("😀tail")};
    const StepResult step = loop.Step({});
    EXPECT_EQ(step.Lead, QString(500, QChar(u'字'))); // exactly 500 stays whole
    EXPECT_EQ(step.Pinyin, QString(500, QChar(u'x')) + QChar(0x2026));
    // the emoji would be split at 500: it goes whole
    EXPECT_EQ(step.BarFollow, QString(499, QChar(u'e')) + QChar(0x2026));
    // The index is put back by hand so that the second step reads the same word however the first
    // one advanced. Exchange then moves the explanation to the lead, which must be cut in the same
    // way.
    loop.PlayIndex = 0;
    EXPECT_EQ(loop.Step({.Exchange = true}).Lead, step.BarFollow);
}

// Moving on from index 0 in a list of one wraps straight back to 0, so the same word comes up in
// all three steps.
TEST(PlayLoop, OneWordRepeats) {
    PlayLoop loop;
    loop.Words = {QStringLiteral("好")};
    loop.Pinyins = {QStringLiteral("hǎo")};
    loop.Explanations = {QStringLiteral("good")};
    EXPECT_EQ(Leads(loop, {}, 3), QStringList(3, QStringLiteral("好")));
}

// Random and Secret are both set so that neither path runs on an empty list: no word is picked and
// no title is asked for. The index stays at 5, although with words in the list an index past the
// end would start again at 0.
TEST(PlayLoop, EmptyListShowsSpeaksAndChangesNothing) {
    PlayLoop loop;
    loop.PlayIndex = 5;
    PlayOptions options;
    options.Random = true;
    options.Secret = true;
    const StepResult step = loop.Step(options);
    EXPECT_FALSE(step.Played);
    EXPECT_FALSE(step.ShowInTitle);
    EXPECT_TRUE(step.Spoken.isEmpty());
    EXPECT_EQ(loop.PlayIndex, 5);
}

TEST(PlayLoop, RandomPicksItsOwnWordAndDoesNotAdvance) {
    PlayLoop loop = ThreeWords();
    // The picks are handed out in order, one per step, so the leads are words 2, 0 and 2. A fourth
    // step would read the front of an empty vector, so keep this list as long as the number of
    // steps.
    std::vector<int> picks = {2, 0, 2};
    std::vector<int> bounds;
    loop.SetRandomSource([&](int bound) {
        bounds.push_back(bound);
        const int pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    });
    PlayOptions random;
    random.Random = true;
    EXPECT_EQ(Leads(loop, random, 3),
              QStringList({QStringLiteral("(一)点儿/一些"), QStringLiteral("你好"),
                           QStringLiteral("(一)点儿/一些")}));
    // The source is asked once per step with the word count as its bound, so a valid pick is 0 to
    // 2 here.
    EXPECT_EQ(bounds, std::vector<int>({3, 3, 3}));
    EXPECT_EQ(loop.PlayIndex, 2); // the position of the word shown, for the tool tip
}

TEST(PlayLoop, ShowRunsWhileThePositionIsTheShownWord) {
    PlayLoop loop = ThreeWords(1);
    // Starting from -1, which is no word's position, tells a callback that never ran from one that
    // saw index 1.
    int during = -1;
    // The callback runs inside Step, after the texts are ready but before the index advances: it
    // sees 1, and the caller finds 2 afterwards.
    loop.Step({}, [&](const StepResult& step) {
        during = loop.PlayIndex;
        EXPECT_EQ(step.Lead, QStringLiteral("头发"));
    });
    EXPECT_EQ(during, 1); // the tool tip built while showing names word 2
    EXPECT_EQ(loop.PlayIndex, 2);

    bool shown = false;
    PlayLoop empty;
    empty.Step({}, [&](const StepResult&) { shown = true; });
    EXPECT_FALSE(shown);
}

// No case sets Delay, so follow serves for both Follow and BarFollow.
struct TextCase {
    const char* name;
    PlayOptions options;
    int index;
    const char* lead;
    const char* follow;
    const char* spoken;
    bool leadIsChinese;
};

TEST(PlayLoop, ShownAndSpokenTexts) {
    PlayOptions exchange;
    exchange.Exchange = true;
    PlayOptions traditional;
    traditional.Traditional = true;
    PlayOptions both;
    both.Exchange = true;
    both.Traditional = true;
    // Speech uses the stored Chinese word in all five cases, whatever is displayed: 头发 is spoken
    // while 頭髮 or hair leads. Just the marks are taken out of it.
    const TextCase cases[] = {
        {"plain", {}, 0, "你好", "hello", "你好", true},
        {"shown with its marks, spoken without",
         {},
         2,
         "(一)点儿/一些",
         "a bit",
         "一点儿一些",
         true},
        {"Exchange puts the explanation first", exchange, 0, "hello", "你好", "你好", false},
        {"Traditional converts what is shown only", traditional, 1, "頭髮", "hair", "头发", true},
        {"Exchange with Traditional", both, 1, "hair", "頭髮", "头发", false},
    };
    for (const TextCase& k : cases) {
        PlayLoop loop = ThreeWords(k.index);
        const StepResult step = loop.Step(k.options);
        EXPECT_EQ(step.Lead, QString::fromUtf8(k.lead)) << k.name;
        EXPECT_EQ(step.Follow, QString::fromUtf8(k.follow)) << k.name;
        EXPECT_EQ(step.Spoken, QString::fromUtf8(k.spoken)) << k.name;
        EXPECT_EQ(step.LeadIsChinese, k.leadIsChinese) << k.name;
        EXPECT_EQ(step.BarFollow, step.Follow) << k.name;
    }
}

// An empty barFollow means that the text is held back for the delayed step.
struct ModeCase {
    const char* name;
    bool desktop;
    bool secret;
    bool delay;
    bool updateBar;
    const char* barFollow;
    bool drawDesktop;
    const char* title; // null: no title written
    bool startTimer2;
};

TEST(PlayLoop, WhereAStepShowsItsTexts) {
    const ModeCase cases[] = {
        {"bar", false, false, false, true, "hello", false, nullptr, false},
        {"bar with Delay holds the explanation back", false, false, true, true, "", false, nullptr,
         true},
        {"Desktop display", true, false, false, false, "hello", true, nullptr, false},
        {"Desktop display with Delay", true, false, true, false, "", true, nullptr, true},
        {"Secret display", false, true, false, false, "hello", false, "你好[nǐhǎo]hello", false},
        {"Secret display with Delay shows everything at once", false, true, true, false, "hello",
         false, "你好[nǐhǎo]hello", false},
    };
    for (const ModeCase& k : cases) {
        PlayLoop loop = ThreeWords();
        PlayOptions options;
        options.Desktop = k.desktop;
        options.Secret = k.secret;
        options.Delay = k.delay;
        const StepResult step = loop.Step(options);
        EXPECT_TRUE(step.Played) << k.name;
        EXPECT_EQ(step.UpdateBar, k.updateBar) << k.name;
        EXPECT_EQ(step.BarFollow, QString::fromUtf8(k.barFollow)) << k.name;
        EXPECT_EQ(step.DrawDesktop, k.drawDesktop) << k.name;
        EXPECT_EQ(step.ShowInTitle, k.title != nullptr) << k.name;
        if (k.title) {
            EXPECT_EQ(step.Title, QString::fromUtf8(k.title)) << k.name;
        }
        EXPECT_EQ(step.StartTimer2, k.startTimer2) << k.name;
        EXPECT_EQ(step.Spoken, QStringLiteral("你好")) << k.name; // speech in every mode
    }
}

TEST(PlayLoop, DelayedStepShowsTheHeldExplanation) {
    PlayLoop loop = ThreeWords(1);
    PlayOptions options;
    options.Delay = true;
    options.Exchange = true;
    // The step has to run first and leave the index at 1, because the delayed step shows the
    // second half of that same word and then moves to 2. With Exchange the explanation leads, so
    // the held text is the Chinese word.
    loop.Step(options);
    const DelayedResult delayed = loop.DelayedStep(options);
    EXPECT_EQ(delayed.Follow, QStringLiteral("头发"));
    EXPECT_FALSE(delayed.DrawDesktopExplanation);
    EXPECT_EQ(loop.PlayIndex, 2);

    // The loop carries on from index 2 with Desktop added, and the delayed step now asks for the
    // held text to be drawn on the desktop.
    options.Desktop = true;
    loop.Step(options);
    EXPECT_TRUE(loop.DelayedStep(options).DrawDesktopExplanation);
}

} // namespace
