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

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 354, 58);
    MakeSkyPanel(Panel1);

    PromptLabel = new QLabel(Panel1);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->move(9, 10);

    TrackBar1 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(15, 32, 181, 15);
    TrackBar1->setTickPosition(QSlider::NoTicks);

    ValueLabel = new QLabel(Panel1);
    ValueLabel->setObjectName(QStringLiteral("ValueLabel"));
    ValueLabel->move(202, 32);

    // Always in English: the popup takes no text from the language file but its prompt.
    ClostBtn = new QPushButton(QStringLiteral("Close"), Panel1);
    ClostBtn->setObjectName(QStringLiteral("ClostBtn"));
    ClostBtn->setGeometry(274, 27, 75, 25);
    ClostBtn->setFocusPolicy(Qt::TabFocus); // a click must not steal the arrow keys

    connect(TrackBar1, &QSlider::valueChanged, this, &SliderPopup::TrackBar1Change);
    connect(ClostBtn, &QPushButton::clicked, this, &QWidget::close);
}

// The mode is kept rather than found again from the prompt text: without a language file all
// five prompts are empty and would all look like the first.
void SliderPopup::OpenInMode(SliderMode mode) {
    mode_ = mode;
    const int wordCount = target_.SliderWordCount();
    PromptLabel->setText(context_.LangText(QStringLiteral("Options"), SliderPromptKey(mode)));
    PromptLabel->adjustSize();
    ValueLabel->setText(
        SliderValueText(mode, target_.SliderValue(mode), true, wordCount, locale()));
    ValueLabel->adjustSize();
    // A tall font pushes the slider and its value below the prompt rather than under it.
    const int sliderTop = std::max(32, PromptLabel->geometry().bottom() + 2);
    TrackBar1->move(TrackBar1->x(), sliderTop);
    ValueLabel->move(ValueLabel->x(), sliderTop);
    {
        // Opening shows the current value; only the user's moves change the bar.
        const QSignalBlocker quiet(TrackBar1);
        const SliderRange range = SliderRangeFor(mode, wordCount);
        TrackBar1->setRange(range.Min, range.Max);
        const SliderSteps steps = SliderStepsFor(mode);
        TrackBar1->setSingleStep(steps.Single);
        TrackBar1->setPageStep(steps.Page);
        TrackBar1->setValue(target_.SliderValue(mode));
    }
    show();
    activateWindow();
    TrackBar1->setFocus();
}

void SliderPopup::TrackBar1Change(int position) {
    target_.ApplySliderValue(mode_, position);
    ValueLabel->setText(
        SliderValueText(mode_, position, false, target_.SliderWordCount(), locale()));
    ValueLabel->adjustSize();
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
