// SPDX-License-Identifier: GPL-3.0-or-later
// ToneColours: the schemes' colours, dark enough to keep the contrast rule on all three skins
// and on white.
#include "ToneColours.h"

#include <QtMath>

#include <array>
#include <atomic>

namespace {

using Colours = std::array<QRgb, 5>; // tones 1, 2, 3, 4 and neutral

constexpr std::array<Colours, 3> kSchemes = {{
    {0xA80000, 0x005F00, 0x0000FF, 0x8000A0, 0x505050}, // red, green, blue, purple, grey
    {0x0000FF, 0x005F00, 0x8A3A00, 0xA80000, 0x505050}, // blue, green, orange, red, grey
    {0xA80000, 0x8A3A00, 0x005F00, 0x0000FF, 0x505050}, // red, orange, green, blue, grey
}};

std::atomic<int> current{int(ToneScheme::RedGreenBluePurple)};

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

} // namespace

ToneScheme ToneSchemeOf(int number) {
    return number >= 0 && number < ToneSchemeCount ? ToneScheme(number)
                                                   : ToneScheme::RedGreenBluePurple;
}

QColor SchemeToneColour(ToneScheme scheme, int tone) {
    if (scheme == ToneScheme::None || tone < 1 || tone > 5)
        return {};
    return QColor::fromRgb(kSchemes[size_t(scheme)][size_t(tone - 1)]);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor ToneColourOn(ToneScheme scheme, int tone, const QColor& background, const QColor& text) {
    const QColor colour = SchemeToneColour(scheme, tone);
    if (!colour.isValid() || ContrastRatio(colour, background) < MinimumToneContrast)
        return text;
    return colour;
}

void SetCurrentToneScheme(ToneScheme scheme) {
    current = int(scheme);
}

ToneScheme CurrentToneScheme() {
    return ToneSchemeOf(current);
}
