// SPDX-License-Identifier: GPL-3.0-or-later
// PlayLoop: what one step of the word bar shows, writes and speaks, and the delayed step after it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The menu's check marks that a step follows.
struct PlayOptions {
    bool Random = false;
    bool Delay = false;
    bool Exchange = false;
    bool Traditional = false;
    bool Desktop = false;
    bool Secret = false;
};

// What the bar does with one step. With Played false (an empty list) it does nothing at all.
struct StepResult {
    bool Played = false;
    QString Lead;
    QString Pinyin;
    QString Follow;
    // False when Exchange put the explanation first: the lead label then takes the native font.
    bool LeadIsChinese = true;
    // Bar mode: l_Word = Lead, l_Yb = Pinyin, l_comm = BarFollow, then LayoutBar.
    bool UpdateBar = false;
    QString BarFollow;
    // Secret display: the text for the active window's title.
    bool ShowInTitle = false;
    QString Title;
    // Desktop display: DrawDesktopWord(Lead, Follow, Pinyin, exchange, delay).
    bool DrawDesktop = false;
    // Delay: Timer2 shows the follow text after half the play interval.
    bool StartTimer2 = false;
    // Handed to the voice whatever the display mode: the word, and its reading (whole, not cut
    // to the shown length).
    QString Spoken;
    QString SpokenPinyin;
};

// What the bar does when Timer2 fires.
struct DelayedResult {
    QString Follow;
    bool DrawDesktopExplanation = false;
};

class PlayLoop {
public:
    // Returns an integer from 0 to bound - 1; bound is at least 1.
    using RandomSource = std::function<int(int bound)>;

    PlayLoop();

    // show runs before the position advances, so that what it builds (the tool tip) names the
    // word being shown.
    using ShowStep = std::function<void(const StepResult&)>;
    StepResult Step(const PlayOptions& options, const ShowStep& show = {});
    DelayedResult DelayedStep(const PlayOptions& options);

    // Tests make Random order predictable with this.
    void SetRandomSource(RandomSource source) { random_ = std::move(source); }

    // The words in play and the position of the next one; other windows change them directly.
    QStringList Words;
    QStringList Pinyins;
    QStringList Explanations;
    int PlayIndex = 0;
    // The position of the word the last step showed; -1 before the first.
    int ShownIndex = -1;

    // The texts of the last step, kept for the delayed step.
    QString Lead;
    QString Pinyin;
    QString Follow;

private:
    RandomSource random_;
};

// A field as the bar and its tool tip show it: at most the first 500 characters, then "…", so
// that a huge explanation cannot make the bar thousands of pixels wide.
inline constexpr int MaxShownField = 500;

// The first line of a text for the one-line bar, with " …" when more lines follow.
QString OnOneLine(const QString& text);
QString ShownField(const QString& text);
