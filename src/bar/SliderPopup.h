// SPDX-License-Identifier: GPL-3.0-or-later
// SliderPopup: the slider popup with which the bar's transparency, interval, speech and position
// are set.
#pragma once

#include "SliderLogic.h"

#include <QWidget>

class ProgramContext;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

// Borderless top-most tool window; the bar's ToolWindows places it. Every move of the slider
// reaches its SliderTarget at once; closing it in any way tells the target once and emits
// Closed(), after which the bar's ToolWindows deletes it.
class SliderPopup : public QWidget {
    Q_OBJECT
public:
    SliderPopup(SliderTarget& target, const ProgramContext& context, QWidget* bar);

    // Sets prompt, value text, range and position for the mode and shows the popup where it is.
    void OpenInMode(SliderMode mode);
    SliderMode Mode() const { return mode_; }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr QSize UsualSize{354, 58};
    void LayOut();
    void TrackBar1Change(int position);

    SliderTarget& target_;
    const ProgramContext& context_;
    SliderMode mode_ = SliderMode::Transparency;
    QFrame* panel_ = nullptr;
    QLabel* promptLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
