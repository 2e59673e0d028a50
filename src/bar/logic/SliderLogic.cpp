// SPDX-License-Identifier: GPL-3.0-or-later
// SliderLogic: exact rounding of the slider's value texts.
#include "SliderLogic.h"

#include <QStringBuilder>

#include <cstdlib>

namespace {

// numerator / denominator rounded to a whole number, halves to the even neighbour. Done on
// integers because a double such as 3.605 is not exactly a half and rounds the wrong way.
long long DivideHalfEven(long long numerator, long long denominator) {
    // The sign is set aside first, so rounding works on magnitudes and mirrors around zero: 25 /
    // 10 gives 2 and -25 / 10 gives -2. The denominator must not be 0.
    const bool negative = (numerator < 0) != (denominator < 0);
    const long long n = std::llabs(numerator);
    const long long d = std::llabs(denominator);
    long long quotient = n / d;
    // Comparing twice the remainder with the divisor finds an exact half without fractions. For
    // 3605 / 10 the quotient is 360 and 2 * 5 equals 10: a half, and 360 is even, so it stays.
    // 3615 / 10 has the odd quotient 361 and goes up to 362.
    const long long twiceRest = 2 * (n % d);
    if (twiceRest > d || (twiceRest == d && quotient % 2 == 1))
        ++quotient;
    return negative ? -quotient : quotient;
}

// A count of hundredths written as a decimal without trailing zeros: 3419 -> "34.19",
// 360 -> "3.6", 200 -> "2".
QString HundredthsText(long long hundredths, const QLocale& locale) {
    // Taken from the whole value, because magnitude / 100 is 0 for -99 to -1 and would lose the
    // minus: -50 must read "-0.5".
    const QString sign = hundredths < 0 ? locale.negativeSign() : QString();
    const long long magnitude = std::llabs(hundredths);
    const QString whole = QString::number(magnitude / 100);
    const long long fraction = magnitude % 100;
    if (fraction == 0)
        return sign % whole;
    // Padding keeps the tenths place: 305 leaves the fraction 5, which must read "3.05" and not
    // "3.5".
    QString digits = QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    // One chop is enough: the fraction is 1 to 99 here, so its two digits are never both zero.
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return sign % whole % locale.decimalPoint() % digits;
}

} // namespace

SliderRange SliderRangeFor(SliderMode mode, int wordCount) {
    switch (mode) {
    case SliderMode::Transparency:
        return {100, 255};
    case SliderMode::PlayInterval:
        return {1500, 10000};
    case SliderMode::SpeakRate:
        return {-10, 10};
    case SliderMode::VoiceVolume:
        return {0, 100};
    case SliderMode::PlayProgress:
        return {1, wordCount > 1 ? wordCount : 1};
    }
    return {0, 0};
}

SliderSteps SliderStepsFor(SliderMode mode) {
    switch (mode) {
    // Steps are in the units of SliderRangeFor. One arrow key of 100 ms changes the first decimal
    // of the text, as from "3.5sec" to "3.6sec".
    case SliderMode::PlayInterval:
        return {100, 1000}; // milliseconds
    case SliderMode::Transparency:
    case SliderMode::VoiceVolume:
        return {5, 25};
    case SliderMode::SpeakRate:
        return {1, 5};
    case SliderMode::PlayProgress:
        return {1, 10};
    }
    return {1, 10};
}

QString SliderValueText(SliderMode mode, int value, bool atOpening, int wordCount,
                        const QLocale& locale) {
    // Transparency 153 gives 53 * 10000 / 155, rounded to 3419 and shown as "34.19%"; the ends 100
    // and 255 give "0%" and "100%".
    switch (mode) {
    case SliderMode::Transparency:
        // (value - 100) / 155 * 100 in hundredths of a percent.
        return HundredthsText(DivideHalfEven((value - 100LL) * 10000, 155), locale) %
               QLatin1Char('%');
    case SliderMode::PlayInterval:
        if (atOpening) // whole seconds, cut toward zero
            return QString::number(value / 1000) % QLatin1String("sec");
        // Milliseconds / 10 are hundredths of a second: 3605 becomes 360 and reads "3.6sec", where
        // the opening text is "3sec".
        return HundredthsText(DivideHalfEven(value, 10), locale) % QLatin1String("sec");
    case SliderMode::SpeakRate:
    case SliderMode::VoiceVolume:
        return QString::number(value);
    case SliderMode::PlayProgress:
        return QString::number(value) % QLatin1Char('/') % QString::number(wordCount);
    }
    return QString();
}

QString SliderPromptKey(SliderMode mode) {
    switch (mode) {
    case SliderMode::Transparency:
        return QStringLiteral("Transparency");
    case SliderMode::PlayInterval:
        return QStringLiteral("PlayInterval");
    case SliderMode::SpeakRate:
        return QStringLiteral("SpeakRate");
    case SliderMode::VoiceVolume:
        return QStringLiteral("VoiceVolume");
    case SliderMode::PlayProgress:
        return QStringLiteral("PlayProgress");
    }
    return QString();
}
