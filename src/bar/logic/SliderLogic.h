// SPDX-License-Identifier: GPL-3.0-or-later
// SliderLogic: ranges and value texts of the bar's slider popup, and the bar's side of it.
#pragma once

#include <QLocale>
#include <QString>

enum class SliderMode { Transparency, PlayInterval, SpeakRate, VoiceVolume, PlayProgress };

struct SliderRange {
    int Min;
    int Max;
};

// The positions the slider offers; the play position needs at least one step even for an
// empty vocabulary, so its range never turns upside down.
SliderRange SliderRangeFor(SliderMode mode, int wordCount);

// How far an arrow key (Single) and a page key (Page) move the slider: steps the user notices.
struct SliderSteps {
    int Single;
    int Page;
};
SliderSteps SliderStepsFor(SliderMode mode);

// The text beside the slider: "34.19%", "3sec" at opening and "3.6sec" on moving, "50/120", or
// the plain number for rate and volume. Rounded values use the locale's decimal separator.
QString SliderValueText(SliderMode mode, int value, bool atOpening, int wordCount,
                        const QLocale& locale);

// The [Options] key of the mode's prompt in the language file.
QString SliderPromptKey(SliderMode mode);

// The bar's side of the popup: the bar implements it.
class SliderTarget {
public:
    virtual ~SliderTarget() = default;
    // Opacity 0..255, interval in ms, rate, volume, or PlayIndex + 1.
    virtual int SliderValue(SliderMode mode) const = 0;
    virtual void ApplySliderValue(SliderMode mode, int value) = 0;
    virtual int SliderWordCount() const = 0;
    // The bar restarts Timer1 here for the play position.
    virtual void SliderClosed(SliderMode mode) = 0;
};
