// SPDX-License-Identifier: GPL-3.0-or-later
// ToneColours: the colour schemes of the four tones and the neutral one, and the rule that a
// colour is used only where it stays readable on its background.
#pragma once

#include <QColor>
#include <QList>

// In the order Preferences offers them; the number is [Opt] ToneColours.
enum class ToneScheme {
    RedGreenBluePurple = 0, // the scheme most learners know; the default
    BlueGreenOrangeRed = 1,
    RedOrangeGreenBlue = 2,
    None = 3, // every syllable in the text colour
};
inline constexpr int ToneSchemeCount = 4;

// WCAG's minimum contrast for body text.
inline constexpr double MinimumToneContrast = 4.5;

// The scheme of a setting's number; out of range: the default.
ToneScheme ToneSchemeOf(int number);

// The scheme's colour of a tone (1 to 4, 5 neutral); invalid for None and for tone 0.
QColor SchemeToneColour(ToneScheme scheme, int tone);

// The WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a tone is drawn in on background: the scheme's colour where it keeps at least
// MinimumToneContrast, else text (also for None and tone 0).
QColor ToneColourOn(ToneScheme scheme, int tone, const QColor& background, const QColor& text);

// The scheme in use by every window; set at start and whenever Preferences are saved.
void SetCurrentToneScheme(ToneScheme scheme);
ToneScheme CurrentToneScheme();
