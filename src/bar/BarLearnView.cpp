// SPDX-License-Identifier: GPL-3.0-or-later
// BarLearnView: the bar's learning controls (reveal, known, again), their places at the bar's
// left end, and the answers and reveal they send to the core.
#include "BarWindow.h"

#include "BarMenu.h"
#include "ProgramContext.h"

#include <QFrame>
#include <QToolButton>

namespace {
// A control with nothing to do lets clicks through to the bar, so that a right click there
// still opens the menu and a drag still moves the bar.
void Offer(QToolButton* button, bool enabled) {
    button->setEnabled(enabled);
    button->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

constexpr int BarHeight = 26;
constexpr int ControlSize = 18;
constexpr int ControlGap = 2;
constexpr int ControlsLeft = 4;
} // namespace

void BarWindow::BuildLearnControls() {
    // Small and without focus, so that the bar keeps the keys; their tool tips name them.
    const auto control = [this](const char* name, QChar glyph) {
        auto* button = new QToolButton(panel_);
        button->setObjectName(QLatin1String(name));
        button->setText(glyph);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(ControlSize, ControlSize);
        button->hide();
        return button;
    };
    knowButton_ = control("btnKnow", QChar(0x2713));
    againButton_ = control("btnAgain", QChar(0x21BA));
    revealButton_ = control("btnReveal", QChar(0x25BE));
    connect(knowButton_, &QToolButton::clicked, this, [this] { Answer(ReviewRating::Good); });
    connect(againButton_, &QToolButton::clicked, this, [this] { Answer(ReviewRating::Again); });
    connect(revealButton_, &QToolButton::clicked, this, &BarWindow::Reveal);
}

void BarWindow::ApplyLearnTexts() {
    const auto text = [this](const char* key) {
        return context_.LangText(QStringLiteral("Learn"), QLatin1String(key));
    };
    knowButton_->setToolTip(text("Know"));
    againButton_->setToolTip(text("Again"));
    revealButton_->setToolTip(text("Reveal"));
}

int BarWindow::PlaceLearnControls() {
    // Known, again, then reveal: the two answers keep their places whether or not Learn is on.
    int left = ControlsLeft;
    const int top = (BarHeight - ControlSize) / 2;
    for (QToolButton* button : {knowButton_, againButton_, revealButton_}) {
        if (button->isHidden())
            continue;
        button->move(left, top);
        button->raise();
        left += ControlSize + ControlGap;
    }
    return left == ControlsLeft ? 0 : left - ControlsLeft + ControlGap;
}

void BarWindow::MirrorLearning() {
    menu_->Mirror(core_);
    const BarLearning& learning = core_.Learning();
    Offer(knowButton_, learning.CanAnswerShown());
    Offer(againButton_, learning.CanAnswerShown());
    const bool answers = learning.HasStore();
    const bool reveal = learning.LearnMode();
    if (knowButton_->isHidden() == answers || revealButton_->isHidden() == reveal) {
        knowButton_->setVisible(answers);
        againButton_->setVisible(answers);
        revealButton_->setVisible(reveal);
        LayoutBar();
    }
    MirrorReveal();
}

void BarWindow::MirrorReveal() {
    Offer(revealButton_, core_.Play().RevealPending());
}

void BarWindow::Answer(ReviewRating rating) {
    core_.Learning().AnswerShown(rating);
}

void BarWindow::Reveal() {
    core_.Play().Reveal();
}
