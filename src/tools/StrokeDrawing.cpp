// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeDrawing: outlines to painter paths, and a frame of the writing painted.
#include "StrokeDrawing.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

namespace {

constexpr double Box = 1024;
constexpr double Baseline = 900;
// The pen that writes a stroke along its median, wide enough to cover its outline.
constexpr double PenWidth = 160;

// The first part (0 to 1) of a median, by length.
QPolygonF MedianPart(const QList<QPointF>& median, double part) {
    QPolygonF line;
    if (median.isEmpty())
        return line;
    // With points (0,0), (100,0), (100,100) and part 0.75, the total is 200 and 150 is left to
    // draw. The first piece uses 100, and the second is cut at 50/100, so the line ends at
    // (100,50).
    double total = 0;
    for (qsizetype i = 1; i < median.size(); ++i)
        total += QLineF(median[i - 1], median[i]).length();
    double left = total * std::clamp(part, 0.0, 1.0);
    line << median.first();
    for (qsizetype i = 1; i < median.size() && left > 0; ++i) {
        const QLineF piece(median[i - 1], median[i]);
        // left is above 0 here, so a piece of length 0 between duplicate points fails this test
        // and is never divided by.
        if (piece.length() >= left) {
            line << piece.pointAt(left / piece.length());
            break;
        }
        line << median[i];
        left -= piece.length();
    }
    return line;
}

} // namespace

// Control points come before the end point in P: one for Quad, two for Cubic.
QPainterPath OutlinePath(const QList<OutlineCommand>& commands) {
    QPainterPath path;
    for (const OutlineCommand& c : commands) {
        switch (c.Op) {
        case OutlineCommand::Move:
            path.moveTo(c.P[0]);
            break;
        case OutlineCommand::Line:
            path.lineTo(c.P[0]);
            break;
        case OutlineCommand::Quad:
            path.quadTo(c.P[0], c.P[1]);
            break;
        case OutlineCommand::Cubic:
            path.cubicTo(c.P[0], c.P[1], c.P[2]);
            break;
        case OutlineCommand::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

// The steps apply to a point in reverse order: shift by the baseline, flip and scale, then move to
// the square. So y 900 lands on the top edge and y -124 on the bottom one.
QTransform StrokeBoxTransform(const QRectF& square) {
    const double scale = square.width() / Box;
    QTransform t;
    t.translate(square.left(), square.top());
    t.scale(scale, -scale);
    t.translate(0, -Baseline);
    return t;
}

void PaintStrokes(QPainter& painter, const CharacterStrokes& strokes, const QRectF& area,
                  const StrokeFrame& frame, const StrokeColours& colours) {
    const double side = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Combined with the painter's own transform, not replacing it. From here on lengths are in
    // data units, so PenWidth shrinks and grows with the character.
    painter.setTransform(StrokeBoxTransform(square), true);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < strokes.Count(); ++i) {
        const QPainterPath outline = OutlinePath(strokes.Outlines[i]);
        const QColor ink = strokes.IsRadical(i) ? colours.Radical : colours.Stroke;
        if (i < frame.Done) {
            painter.fillPath(outline, ink);
            continue;
        }
        painter.fillPath(outline, colours.Guide);
        // A stroke without a median stays a guide until Done has passed it.
        if (i == frame.Done && frame.Part > 0 && i < strokes.Medians.size()) {
            // The inner save and restore keep this clip from cutting off the strokes that follow.
            painter.save();
            painter.setClipPath(outline, Qt::IntersectClip);
            painter.setPen(QPen(ink, PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(MedianPart(strokes.Medians[i], frame.Part));
            painter.restore();
        }
    }
    painter.restore();
}
