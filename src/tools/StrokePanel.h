// SPDX-License-Identifier: GPL-3.0-or-later
// StrokePanel: one character's stroke order, written stroke by stroke (about 0.4 s a stroke),
// replayed on request and stepped through one stroke per click or key.
#pragma once

#include "StrokeDrawing.h"

#include <QWidget>

#include <optional>

class QVariantAnimation;

class StrokePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int StrokeMs = 400;

    explicit StrokePanel(QWidget* parent = nullptr);

    // The character and its strokes; without strokes the panel shows the character as text
    // and says it has none. Shows the whole character until Replay or Step.
    void SetCharacter(const QString& character, std::optional<CharacterStrokes> strokes);
    const QString& Character() const { return character_; }
    bool HasStrokes() const { return strokes_.has_value(); }
    int StrokeCount() const { return strokes_ ? strokes_->Count() : 0; }
    const CharacterStrokes* Strokes() const { return strokes_ ? &*strokes_ : nullptr; }

    // Writes the character from its first stroke.
    void Replay();
    // Stops the writing and shows one more stroke; after the last, starts again with the first.
    void Step();
    // Stops the writing at the given frame.
    void ShowFrame(StrokeFrame frame);
    StrokeFrame Frame() const { return frame_; }
    bool IsWriting() const;
    // The text shown for a character without strokes.
    void SetNoStrokesText(const QString& text);
    void SetSelected(bool selected);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

signals:
    void FrameChanged();
    // The writing reached the last stroke by itself.
    void Finished();
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintGrid(QPainter& painter, const QRectF& square) const;
    void PaintWithout(QPainter& painter, const QRectF& square) const;

    QString character_;
    std::optional<CharacterStrokes> strokes_;
    StrokeFrame frame_;
    QString noStrokes_;
    bool selected_ = false;
    QVariantAnimation* writing_ = nullptr;
};
