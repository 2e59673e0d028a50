// SPDX-License-Identifier: GPL-3.0-or-later
// SliderPopup: the slider popup's widgets and wiring; the texts and ranges come from SliderLogic.
#include "SliderPopup.h"

#include "BarLook.h"
#include "ProgramContext.h"
#include "WindowParts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

SliderPopup::SliderPopup(SliderTarget& target, const ProgramContext& context, QWidget* bar)
    : QWidget(bar, PopupWindowFlags()), target_(target), context_(context) {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    MakeSkyPanel(panel_);
    promptLabel_ = new QLabel(panel_);
    promptLabel_->setObjectName(QStringLiteral("PromptLabel"));
    slider_ = new QSlider(Qt::Horizontal, panel_);
    slider_->setObjectName(QStringLiteral("TrackBar1"));
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setMinimumWidth(181);
    valueLabel_ = new QLabel(panel_);
    valueLabel_->setObjectName(QStringLiteral("ValueLabel"));
    // Always in English: the popup takes no text from the language file but its prompt.
    closeButton_ = new QPushButton(QStringLiteral("Close"), panel_);
    closeButton_->setObjectName(QStringLiteral("ClostBtn"));
    closeButton_->setFocusPolicy(Qt::TabFocus); // a click must not steal the arrow keys
    LayOut();

    connect(slider_, &QSlider::valueChanged, this, &SliderPopup::TrackBar1Change);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

// The prompt above; the slider, its value and Close in one row below it. A tall font makes the
// popup taller rather than pushing the row under the prompt.
void SliderPopup::LayOut() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel_);
    auto* grid = new QGridLayout(panel_);
    grid->setContentsMargins(9, 8, 5, 5);
    grid->setVerticalSpacing(2);
    grid->addWidget(promptLabel_, 0, 0, 1, 3);
    grid->addWidget(slider_, 1, 0);
    grid->addWidget(valueLabel_, 1, 1);
    grid->addWidget(closeButton_, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    FitToTexts(*this, UsualSize);
}

// The mode is kept rather than found again from the prompt text: without a language file all
// five prompts are empty and would all look like the first.
void SliderPopup::OpenInMode(SliderMode mode) {
    mode_ = mode;
    const int wordCount = target_.SliderWordCount();
    promptLabel_->setText(context_.LangText(QStringLiteral("Options"), SliderPromptKey(mode)));
    valueLabel_->setText(
        SliderValueText(mode, target_.SliderValue(mode), true, wordCount, locale()));
    FitToTexts(*this, UsualSize);
    {
        // Opening shows the current value; only the user's moves change the bar.
        const QSignalBlocker quiet(slider_);
        const SliderRange range = SliderRangeFor(mode, wordCount);
        slider_->setRange(range.Min, range.Max);
        const SliderSteps steps = SliderStepsFor(mode);
        slider_->setSingleStep(steps.Single);
        slider_->setPageStep(steps.Page);
        slider_->setValue(target_.SliderValue(mode));
    }
    show();
    activateWindow();
    slider_->setFocus();
}

void SliderPopup::TrackBar1Change(int position) {
    target_.ApplySliderValue(mode_, position);
    valueLabel_->setText(
        SliderValueText(mode_, position, false, target_.SliderWordCount(), locale()));
}

// Qt sends this once each time the shown popup closes, by the button, Escape or the window
// manager, so the bar hears of it exactly once.
void SliderPopup::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    target_.SliderClosed(mode_);
    emit Closed();
}

void SliderPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
