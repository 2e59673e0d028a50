// BarLearnView: the bar's learning controls (reveal, known, again), their places at the bar's
// left end, and the answers and reveal they send to the core.
#include "BarWindow.h"

#include "BarMenu.h"
#include "ProgramContext.h"

#include <QToolButton>

namespace {
constexpr int BarHeight = 26;
constexpr int ControlSize = 18;
constexpr int ControlGap = 2;
constexpr int ControlsLeft = 4;
} // namespace

void BarWindow::BuildLearnControls() {
    // Small and without focus, so that the bar keeps the keys; their tool tips name them.
    const auto control = [this](const char* name, QChar glyph) {
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QLatin1String(name));
        button->setText(glyph);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(ControlSize, ControlSize);
        button->hide();
        return button;
    };
    btnKnow = control("btnKnow", QChar(0x2713));
    btnAgain = control("btnAgain", QChar(0x21BA));
    btnReveal = control("btnReveal", QChar(0x25BE));
    connect(btnKnow, &QToolButton::clicked, this, [this] { Answer(ReviewRating::Good); });
    connect(btnAgain, &QToolButton::clicked, this, [this] { Answer(ReviewRating::Again); });
    connect(btnReveal, &QToolButton::clicked, this, &BarWindow::Reveal);
}

void BarWindow::ApplyLearnTexts() {
    const auto text = [this](const char* key) {
        return context_.LangText(QStringLiteral("Learn"), QLatin1String(key));
    };
    btnKnow->setToolTip(text("Know"));
    btnAgain->setToolTip(text("Again"));
    btnReveal->setToolTip(text("Reveal"));
}

int BarWindow::PlaceLearnControls() {
    // Known, again, then reveal: the two answers keep their places whether or not Learn is on.
    int left = ControlsLeft;
    const int top = (BarHeight - ControlSize) / 2;
    for (QToolButton* button : {btnKnow, btnAgain, btnReveal}) {
        if (button->isHidden())
            continue;
        button->move(left, top);
        button->raise();
        left += ControlSize + ControlGap;
    }
    return left == ControlsLeft ? 0 : left - ControlsLeft + ControlGap;
}

void BarWindow::MirrorLearning() {
    PopupMenu1->Mirror(core_);
    const BarLearning& learning = core_.Learning();
    btnKnow->setEnabled(learning.CanAnswerShown());
    btnAgain->setEnabled(learning.CanAnswerShown());
    const bool answers = learning.HasStore();
    const bool reveal = learning.LearnMode();
    if (btnKnow->isHidden() == answers || btnReveal->isHidden() == reveal) {
        btnKnow->setVisible(answers);
        btnAgain->setVisible(answers);
        btnReveal->setVisible(reveal);
        LayoutBar();
    }
    MirrorReveal();
}

void BarWindow::MirrorReveal() {
    btnReveal->setEnabled(core_.Play().RevealPending());
}

void BarWindow::Answer(ReviewRating rating) {
    core_.Learning().AnswerShown(rating);
}

void BarWindow::Reveal() {
    core_.Play().Reveal();
}
