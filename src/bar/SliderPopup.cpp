// SliderPopup: the slider popup's widgets and wiring; the texts and ranges come from SliderLogic.
#include "SliderPopup.h"

#include "BarLook.h"
#include "ProgramContext.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

SliderPopup::SliderPopup(SliderTarget& target, const ProgramContext& context, QWidget* bar)
    : QWidget(bar, PopupWindowFlags()), target_(target), context_(context) {
    setFixedSize(354, 58);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 0, 354, 58);
    MakeSkyPanel(panel_);

    promptLabel_ = new QLabel(panel_);
    promptLabel_->setObjectName(QStringLiteral("PromptLabel"));
    promptLabel_->move(9, 10);

    slider_ = new QSlider(Qt::Horizontal, panel_);
    slider_->setObjectName(QStringLiteral("TrackBar1"));
    slider_->setGeometry(15, 32, 181, 15);
    slider_->setTickPosition(QSlider::NoTicks);

    valueLabel_ = new QLabel(panel_);
    valueLabel_->setObjectName(QStringLiteral("ValueLabel"));
    valueLabel_->move(202, 32);

    // Always in English: the popup takes no text from the language file but its prompt.
    closeButton_ = new QPushButton(QStringLiteral("Close"), panel_);
    closeButton_->setObjectName(QStringLiteral("ClostBtn"));
    closeButton_->setGeometry(274, 27, 75, 25);
    closeButton_->setFocusPolicy(Qt::TabFocus); // a click must not steal the arrow keys

    connect(slider_, &QSlider::valueChanged, this, &SliderPopup::TrackBar1Change);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

// The mode is kept rather than found again from the prompt text: without a language file all
// five prompts are empty and would all look like the first.
void SliderPopup::OpenInMode(SliderMode mode) {
    mode_ = mode;
    const int wordCount = target_.SliderWordCount();
    promptLabel_->setText(context_.LangText(QStringLiteral("Options"), SliderPromptKey(mode)));
    promptLabel_->adjustSize();
    valueLabel_->setText(
        SliderValueText(mode, target_.SliderValue(mode), true, wordCount, locale()));
    valueLabel_->adjustSize();
    // A tall font pushes the slider and its value below the prompt rather than under it.
    const int sliderTop = std::max(32, promptLabel_->geometry().bottom() + 2);
    slider_->move(slider_->x(), sliderTop);
    valueLabel_->move(valueLabel_->x(), sliderTop);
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
    valueLabel_->adjustSize();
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
