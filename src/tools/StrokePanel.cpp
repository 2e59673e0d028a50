// SPDX-License-Identifier: GPL-3.0-or-later
// StrokePanel: the animation of the writing, the grid behind it, and the keys.
#include "StrokePanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

StrokePanel::StrokePanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    writing_ = new QVariantAnimation(this);
    // The animated value counts strokes: 2.25 means two whole strokes and a quarter of the third,
    // and the end value gives Done equal to the count with Part 0.
    writing_->setStartValue(0.0);
    connect(writing_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double strokes = value.toDouble();
        frame_.Done = static_cast<int>(std::floor(strokes));
        frame_.Part = strokes - frame_.Done;
        update();
        emit FrameChanged();
    });
    // Qt emits finished when the animation reaches its end, not on stop(), so Step and ShowFrame
    // do not set it off.
    connect(writing_, &QVariantAnimation::finished, this, &StrokePanel::Finished);
}

void StrokePanel::SetCharacter(const QString& character, std::optional<CharacterStrokes> strokes) {
    // Stopped first, or a later tick would write the old character's progress over the new frame.
    writing_->stop();
    character_ = character;
    strokes_ = std::move(strokes);
    // Counted after strokes_ has been replaced. FrameChanged is not emitted here.
    frame_ = {StrokeCount(), 0};
    setToolTip(strokes_ ? QString() : noStrokes_);
    update();
}

void StrokePanel::Replay() {
    writing_->stop();
    if (StrokeCount() == 0)
        return;
    writing_->setEndValue(double(StrokeCount()));
    // The duration grows with the count, so the pace stays the same: 5 strokes take 2000 ms.
    writing_->setDuration(StrokeCount() * StrokeMs);
    frame_ = {};
    writing_->start();
}

void StrokePanel::Step() {
    writing_->stop();
    if (StrokeCount() == 0)
        return;
    // A stroke half written counts as the one shown by this step.
    const int next = frame_.Done >= StrokeCount() ? 1 : frame_.Done + 1;
    // With 5 strokes, Done 5 wraps to 1, and Done 2 with Part 0.5 goes to 3.
    ShowFrame({next, 0});
}

void StrokePanel::ShowFrame(StrokeFrame frame) {
    writing_->stop();
    // Clamped to the current character, so a frame beyond its end shows it whole; without strokes
    // Done becomes 0. Part is taken as given.
    frame.Done = std::clamp(frame.Done, 0, StrokeCount());
    frame_ = frame;
    update();
    emit FrameChanged();
}

bool StrokePanel::IsWriting() const {
    return writing_->state() == QAbstractAnimation::Running;
}

void StrokePanel::SetNoStrokesText(const QString& text) {
    noStrokes_ = text;
    if (!strokes_)
        setToolTip(text);
    update();
}

void StrokePanel::SetSelected(bool selected) {
    selected_ = selected;
    update();
}

QSize StrokePanel::sizeHint() const {
    return QSize(96, 96);
}

void StrokePanel::PaintGrid(QPainter& painter, const QRectF& square) const {
    painter.fillRect(square, Qt::white);
    QPen grid(QColor(0xE4, 0xC8, 0xC8), 1, Qt::DashLine);
    painter.setPen(grid);
    painter.drawLine(
        QLineF(square.center().x(), square.top(), square.center().x(), square.bottom()));
    painter.drawLine(
        QLineF(square.left(), square.center().y(), square.right(), square.center().y()));
    painter.setPen(QPen(selected_ ? palette().highlight().color() : QColor(0xC0, 0xC0, 0xC0),
                        selected_ ? 2 : 1));
    // The half-pixel inset keeps the one-pixel pen, centred on its line, within the square. No
    // brush is set, so the grid stays visible.
    painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The character in the window's font, grey: the data has no strokes for it.
void StrokePanel::PaintWithout(QPainter& painter, const QRectF& square) const {
    QFont font = painter.font();
    // The lower limit keeps the size valid in tiny panels: a square of 10 would give 6, so 8 is
    // used.
    font.setPixelSize(std::max(8, int(square.height() * 0.6)));
    painter.setFont(font);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawText(square, Qt::AlignCenter, character_);
}

void StrokePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One pixel less than the shorter side: a 96 by 96 panel gets a square of 95 starting at 0.5.
    const double side = std::min(width(), height()) - 1;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    PaintGrid(painter, square);
    if (strokes_)
        PaintStrokes(painter, *strokes_, square.adjusted(2, 2, -2, -2), frame_);
    else if (!character_.isEmpty())
        PaintWithout(painter, square);
}

void StrokePanel::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Emitted before Step, so directly connected receivers still see the frame from before the
    // click.
    emit Clicked();
    Step();
    QWidget::mousePressEvent(event);
}

// Space or Right: the next stroke; Left: one stroke back; R: written again from the start.
void StrokePanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Right:
        Step();
        break;
    case Qt::Key_Left:
        // A half-written stroke is dropped first: Done 2 with Part 0.5 goes to 2, while a whole 2
        // goes to 1. At 0 it stays.
        ShowFrame({std::max(0, frame_.Done - (frame_.Part > 0 ? 0 : 1)), 0});
        break;
    case Qt::Key_R:
        Replay();
        break;
    default:
        // Other keys go to the base class, and returning here skips the accept below so that the
        // parent can have them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
