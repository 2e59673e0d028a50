// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerPaneSentences: the pane's example sentences: each with its translation, its
// attribution in the tool tip and a Speak button.
#include "LearnerPane.h"

#include "ChineseScript.h"
#include "ProgramContext.h"
#include "TextTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// Fills the pane's sentence list for one word: ShowSentences empties the old rows, fetches the
// sentences and has SentenceRow build a widget for each, with its Chinese text from Shown. Lookup
// and speech work on simplified characters; showTraditional_ changes only what is displayed, so it
// must be set before the rows are built. The Speak buttons just emit SpeakSentence and leave the
// speaking to the receiver.
QString LearnerPane::Shown(const ExampleSentence& sentence) const {
    if (!showTraditional_)
        return sentence.Simplified;
    return sentence.Written.isEmpty() ? ToTraditional(sentence.Simplified) : sentence.Written;
}

void LearnerPane::ShowSentences(const QString& simplified) {
    // The last layout item always stays, so rows are inserted above it. takeAt gives up only the
    // layout item; its widget must be deleted separately.
    while (sentenceRows_->count() > 1) {
        QLayoutItem* item = sentenceRows_->takeAt(0);
        delete item->widget();
        delete item;
    }
    // These pointers lead into the rows just deleted.
    sentenceWidgets_.clear();
    sentences_.clear();
    if (!simplified.isEmpty()) {
        if (!sentenceIndex_)
            sentenceIndex_ =
                std::make_unique<SentenceIndex>(SentenceIndex::PathIn(context_.ProgramFolder()));
        sentences_ = sentenceIndex_->For(simplified);
    }
    for (qsizetype i = 0; i < sentences_.size(); ++i)
        sentenceRows_->insertWidget(static_cast<int>(i), SentenceRow(sentences_[i]));
    if (sentences_.isEmpty() && !simplified.isEmpty()) {
        // The note sits at index 0 like a row, so the next call's loop removes it too.
        auto* none = new QLabel(FormatText(Text("Learner", "NoSentences"), {word_}));
        none->setObjectName(QStringLiteral("NoSentencesLabel"));
        none->setWordWrap(true);
        sentenceRows_->insertWidget(0, none);
    }
    SentenceArea->verticalScrollBar()->setValue(0);
}

// The Chinese sentence above its translation; where the characters were converted, the tool
// tip says so below the authors.
QWidget* LearnerPane::SentenceRow(const ExampleSentence& sentence) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("SentenceRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* text = new QLabel(row);
    text->setObjectName(QStringLiteral("SentenceText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Both texts are escaped because the label reads rich text, and one arg call fills both
    // places, so a "%2" inside a sentence stays as it is.
    text->setText(QStringLiteral("<span style=\"font-size:large\">%1</span><br>%2")
                      .arg(Shown(sentence).toHtmlEscaped(), sentence.English.toHtmlEscaped()));
    QString tip = sentence.Attribution;
    // A non-empty Written is the traditional original, so the simplified form counts as converted;
    // with Written empty it is the other way round.
    const bool converted =
        showTraditional_ ? sentence.Written.isEmpty() : !sentence.Written.isEmpty();
    if (converted)
        tip += QLatin1Char('\n') + Text("Learner", "Converted");
    text->setToolTip(tip);
    auto* speak = new QToolButton(row);
    speak->setObjectName(QStringLiteral("SentenceSpeakBtn"));
    speak->setText(Text("Learner", "Speak"));
    speak->setToolTip(tip);
    // Copied, because the button outlives this call's reference.
    const QString spoken = sentence.Simplified;
    connect(speak, &QToolButton::clicked, this, [this, spoken] { emit SpeakSentence(spoken); });
    layout->addWidget(text, 1);
    layout->addWidget(speak, 0, Qt::AlignTop);
    sentenceWidgets_ << text << speak;
    return row;
}
