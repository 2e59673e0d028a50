// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindowLearner: the lookup's learner pane beside its own boxes: the pane follows each
// lookup, its parts are looked up in turn, and its sentences are spoken through the bar's voice.
#include "BarHosts.h"
#include "LearnerPane.h"
#include "LookupWindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// The lookup's own boxes keep their size; the pane is as high as its strokes, parts and five
// sentences need.
constexpr int OwnWidth = 514;
constexpr int Height = 470;
} // namespace

void LookupWindow::AttachLearner(QLayout* own) {
    learner_ = AddLearnerPane(*this, own, context_, [this] { return host_.ShowsTraditional(); });
    setFixedSize(OwnWidth + LearnerPane::Width, Height);
    connect(learner_, &LearnerPane::LookUp, this, [this](const QString& word) {
        wordBox_->setText(word);
        LookupBtnClick();
    });
    connect(learner_, &LearnerPane::SpeakSentence, this, &LookupWindow::SpeakSentence);
    // The pane's widgets are made anew for each word: Tab reaches them after Close.
    connect(this, &LookupWindow::LookedUp, this, [this] {
        QWidget* before = closeButton_;
        for (QWidget* w : learner_->TabChain()) {
            setTabOrder(before, w);
            before = w;
        }
    });
}

// Through the bar's voice as the bar speaks running text; the play stays stopped until the
// window closes, as for the examples.
void LookupWindow::SpeakSentence(const QString& sentence) {
    Voice* voice = host_.SharedVoice();
    if (!voice || sentence.isEmpty())
        return;
    heldPlay_.Hold();
    voice->SpeakText(sentence);
}
