// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the slider popup's ranges and value texts: exact rounding and the locale's separator.
#include "SliderLogic.h"

#include <gtest/gtest.h>

namespace {

// Drives SliderValueText and SliderRangeFor through tables, with one call per row. Both take plain
// values and no widget, so a row describes its case completely. The text follows from the mode,
// the value, whether the popup is just opening, the word count and the locale, while the range
// needs the mode and the word count. Naming the locale here keeps the expected decimal point
// independent of the settings of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

struct TextCase {
    SliderMode mode;
    int value;
    // Decides the interval texts: 3500 reads "3sec" at opening but "3.5sec" while moving.
    // Transparency 153 reads the same either way.
    bool atOpening;
    // The total after the slash in PlayProgress; rows of the other modes pass 0.
    int wordCount;
    const char* text;
};

TEST(SliderLogic, ValueTexts) {
    // Transparency maps 100..255 onto 0..100 percent: 153 gives 53 * 100 / 155 = 34.193.., shown
    // as 34.19. A moving interval is rounded to hundredths of a second and loses its trailing
    // zeros, so 3600 gives 3.60 and then "3.6sec".
    const TextCase cases[] = {
        {SliderMode::Transparency, 153, true, 0, "34.19%"},
        {SliderMode::Transparency, 153, false, 0, "34.19%"},
        {SliderMode::Transparency, 100, false, 0, "0%"},
        {SliderMode::Transparency, 255, false, 0, "100%"},
        {SliderMode::Transparency, 101, false, 0, "0.65%"},  // 0.645.. rounds up
        {SliderMode::Transparency, 131, false, 0, "20%"},    // 20.0 exactly: no ".0"
        {SliderMode::Transparency, 116, false, 0, "10.32%"}, // 10.3225..
        {SliderMode::Transparency, 254, false, 0, "99.35%"}, // 99.3548..
        {SliderMode::Transparency, 220, false, 0, "77.42%"}, // the installed opacity
        {SliderMode::PlayInterval, 3500, true, 0, "3sec"},   // whole seconds, cut
        {SliderMode::PlayInterval, 3999, true, 0, "3sec"},
        {SliderMode::PlayInterval, 3600, false, 0, "3.6sec"},
        {SliderMode::PlayInterval, 2000, false, 0, "2sec"},
        {SliderMode::PlayInterval, 3500, false, 0, "3.5sec"},
        {SliderMode::PlayInterval, 1500, false, 0, "1.5sec"},
        {SliderMode::PlayInterval, 10000, false, 0, "10sec"},
        {SliderMode::PlayInterval, 3605, false, 0, "3.6sec"},  // half to even: 360.5 -> 360
        {SliderMode::PlayInterval, 3615, false, 0, "3.62sec"}, // 361.5 -> 362
        {SliderMode::PlayInterval, 3625, false, 0, "3.62sec"}, // 362.5 -> 362
        {SliderMode::PlayInterval, 2995, false, 0, "3sec"},    // 299.5 -> 300: carries
        {SliderMode::PlayInterval, 1505, false, 0, "1.5sec"},  // 150.5 -> 150
        {SliderMode::PlayInterval, 1506, false, 0, "1.51sec"},
        {SliderMode::PlayInterval, 1050, false, 0, "1.05sec"}, // a zero before the last digit
        {SliderMode::SpeakRate, -10, true, 0, "-10"},
        {SliderMode::SpeakRate, 0, false, 0, "0"},
        {SliderMode::VoiceVolume, 100, false, 0, "100"},
        {SliderMode::PlayProgress, 50, false, 120, "50/120"},
        {SliderMode::PlayProgress, 1, true, 120, "1/120"},
    };
    // A mismatch prints the two texts but not the row, so the message adds the mode, the value and
    // the phase.
    for (const TextCase& c : cases)
        EXPECT_EQ(SliderValueText(c.mode, c.value, c.atOpening, c.wordCount, english),
                  QLatin1String(c.text))
            << int(c.mode) << " " << c.value << (c.atOpening ? " opening" : " moving");
}

TEST(SliderLogic, RoundedTextsUseTheLocaleSeparator) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SliderValueText(SliderMode::Transparency, 153, true, 0, german),
              QStringLiteral("34,19%"));
    EXPECT_EQ(SliderValueText(SliderMode::PlayInterval, 3600, false, 0, german),
              QStringLiteral("3,6sec"));
    // A large interval has no group separator.
    EXPECT_EQ(SliderValueText(SliderMode::PlayInterval, 10000, false, 0, german),
              QStringLiteral("10sec"));
}

TEST(SliderLogic, Ranges) {
    // PlayProgress takes its maximum from the word count: 120 words give 1..120, and both 1 word
    // and 0 words give 1..1.
    const struct {
        SliderMode mode;
        int wordCount;
        int min;
        int max;
    } cases[] = {
        {SliderMode::Transparency, 0, 100, 255}, {SliderMode::PlayInterval, 0, 1500, 10000},
        {SliderMode::SpeakRate, 0, -10, 10},     {SliderMode::VoiceVolume, 0, 0, 100},
        {SliderMode::PlayProgress, 120, 1, 120}, {SliderMode::PlayProgress, 1, 1, 1},
        {SliderMode::PlayProgress, 0, 1, 1}, // an empty vocabulary: a range that is not inverted
    };
    for (const auto& c : cases) {
        const SliderRange range = SliderRangeFor(c.mode, c.wordCount);
        EXPECT_EQ(range.Min, c.min) << int(c.mode) << " " << c.wordCount;
        EXPECT_EQ(range.Max, c.max) << int(c.mode) << " " << c.wordCount;
    }
}

} // namespace
