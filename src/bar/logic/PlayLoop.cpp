// SPDX-License-Identifier: GPL-3.0-or-later
// PlayLoop: the step and the delayed step of the word bar.
#include "PlayLoop.h"

#include "ChineseScript.h"
#include "PinyinWriting.h"
#include "SpeechText.h"

#include <QRandomGenerator>

#include <algorithm>

PlayLoop::PlayLoop()
    : random_(
          [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); }) {}

QString OnOneLine(const QString& text) {
    const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator;
    });
    if (end == text.cend())
        return text;
    return text.left(end - text.cbegin()).trimmed() + QStringLiteral(" \u2026");
}

QString ShownField(const QString& text) {
    if (text.size() <= MaxShownField)
        return text;
    qsizetype cut = MaxShownField;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never split a character in two
    return text.left(cut) + QChar(0x2026);
}

StepResult PlayLoop::Step(const PlayOptions& options, const ShowStep& show) {
    StepResult result;
    const int wordCount = static_cast<int>(Words.size());
    if (wordCount == 0)
        return result;
    if (options.Random)
        PlayIndex = random_(wordCount);
    if (PlayIndex < 0 || PlayIndex >= wordCount)
        PlayIndex = 0;

    ShownIndex = PlayIndex;
    const QString word = ShownField(Words[PlayIndex]);
    const QString explanation = ShownField(Explanations.value(PlayIndex));
    const QString shown = options.Traditional ? ToTraditional(word) : word;
    // Shown as pinyin is written (xuéxí); the voice gets the stored reading.
    Pinyin = WrittenPinyin(ShownField(Pinyins.value(PlayIndex)));
    Lead = options.Exchange ? explanation : shown;
    Follow = options.Exchange ? shown : explanation;

    // A title cannot hold the explanation back for half an interval, so the Secret display
    // shows everything at once and moves on; otherwise the same word would repeat for ever.
    const bool delay = options.Delay && !options.Secret;

    result.Played = true;
    result.Lead = Lead;
    result.Pinyin = Pinyin;
    result.Follow = Follow;
    result.LeadIsChinese = !options.Exchange;
    result.UpdateBar = !options.Desktop && !options.Secret;
    result.BarFollow = delay ? QString() : Follow;
    result.ShowInTitle = options.Secret;
    if (options.Secret)
        result.Title = Lead + QLatin1Char('[') + Pinyin + QLatin1Char(']') + Follow;
    result.DrawDesktop = options.Desktop;
    result.StartTimer2 = delay;
    result.Spoken = WordToSpeak(word);
    result.SpokenPinyin = Pinyins.value(PlayIndex);
    if (show)
        show(result);

    // With Delay the delayed step advances; with Random the next step picks its own word.
    if (!options.Random && !delay)
        ++PlayIndex;
    return result;
}

DelayedResult PlayLoop::DelayedStep(const PlayOptions& options) {
    ++PlayIndex;
    return {Follow, options.Desktop};
}
