// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopSettingsWindow: the desktop display settings window: start position and colour of the
// words drawn on the desktop, chosen on a quarter-scale preview of the screen.
#pragma once

#include "DesktopLayout.h"
#include "DesktopSettings.h"

#include <QDialog>

class Dialogs;
class ProgramContext;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// What it decides is DesktopSettings'; the window shows the sliders, the swatch and the preview.
class DesktopSettingsWindow : public QDialog {
    Q_OBJECT
public:
    DesktopSettingsWindow(DesktopHost& host, ProgramContext& context, Dialogs& dialogs,
                          QWidget* bar);

    // The placement the window shows now (sliders and swatch).
    DesktopPlacement Placement() const;
    // The font the preview writes the program's name in.
    static QString PreviewFamily();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPreview();
    void BuildControls();
    void BuildButtons();
    QSize UsualSize() const;
    void ApplyBtnClick();
    void ResetBtnClick();
    // The swatch's colour chooser.
    void ChooseColour();
    void SetSwatch(int colour);
    void SliderMoved();

    DesktopSettings settings_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    int colour_ = 0;
    QFrame* previewPanel_ = nullptr;
    QFrame* screenFrame_ = nullptr;
    QWidget* previewBox_ = nullptr;
    QLabel* xLabel_ = nullptr;
    QLabel* xValueLabel_ = nullptr;
    QSlider* xSlider_ = nullptr;
    QLabel* yLabel_ = nullptr;
    QLabel* yValueLabel_ = nullptr;
    QSlider* ySlider_ = nullptr;
    QLabel* colorLabel_ = nullptr;
    QLineEdit* colorBox_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
