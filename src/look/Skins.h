// SPDX-License-Identifier: GPL-3.0-or-later
// Skins: the program's three looks (silver, blue, green), held in the program and applied to
// every window at once through the application's style and palette.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

class QWidget;

inline constexpr int SkinCount = 3;

// Widgets with this property set to true keep their own look whatever the skin.
inline constexpr char SkinExemptProperty[] = "skinExempt";

// The window colour of a skin (0 silver, 1 blue, 2 green); the bar's panels take it.
QColor SkinWindowColour(int index);
// The whole palette of a skin.
QPalette SkinPalette(int index);

// A picture in the colours of skin index: the blue skin shows it as drawn, the others tint it
// with their window colour.
QImage SkinPicture(const QImage& picture, int index);

// Switches every open and later window to skin index (clamped to the three skins).
void ApplySkin(int index);
// The skin applied last; 0 before any.
int CurrentSkin();

// Gives widget a fixed palette of its own and marks it, so skins leave it alone.
void MarkSkinExempt(QWidget* widget, const QPalette& own);
