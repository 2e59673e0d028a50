// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeDrawing: a character drawn from its stroke outlines with QPainterPath, at any size:
// the strokes written so far filled, the one being written drawn along its median with a wide
// round pen clipped to its outline, the rest as a pale guide.
#pragma once

#include "StrokeData.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// How far the writing has come: Done strokes whole, and Part (0 to 1) of the next one.
struct StrokeFrame {
    int Done = 0;
    double Part = 0;
    bool operator==(const StrokeFrame&) const = default;
};

struct StrokeColours {
    QColor Guide = QColor(0xDD, 0xDD, 0xDD);
    QColor Stroke = QColor(0x20, 0x20, 0x20);
    QColor Radical = QColor(0xC0, 0x30, 0x30);
};

// One stroke's outline, in the data's units (1024-unit box, y up).
QPainterPath OutlinePath(const QList<OutlineCommand>& commands);
// From the data's box to a square of the given side at its top-left corner.
QTransform StrokeBoxTransform(const QRectF& square);
// Draws the character into the largest square centred in area.
void PaintStrokes(QPainter& painter, const CharacterStrokes& strokes, const QRectF& area,
                  const StrokeFrame& frame, const StrokeColours& colours = StrokeColours());
