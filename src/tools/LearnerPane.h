// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerPane: the learner's side of the lookup: how each character of the word is written
// (stroke order), what it is made of, how common the word is, and example sentences with
// their translation, each of which can be spoken.
#pragma once

#include "CharacterParts.h"
#include "LangTexts.h"
#include "Sentences.h"
#include "StrokeData.h"
#include "WordFrequency.h"

#include <QList>
#include <QWidget>

#include <memory>

class ProgramContext;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class StrokePanel;

class LearnerPane : public QWidget, private LangTexts {
    Q_OBJECT
public:
    // The width the pane adds to a window beside it.
    static constexpr int Width = 392;
    static constexpr int MostCharacters = 4;

    // traditional: whether sentences show in traditional characters (the bar's display
    // setting), asked at each Show.
    LearnerPane(const ProgramContext& context, std::function<bool()> traditional,
                QWidget* parent = nullptr);
    ~LearnerPane() override;

    // Shows what the data holds for the word (strokes written from the start); an empty word
    // empties the pane.
    void Show(const QString& word);
    void ApplyTexts();
    // The widgets in tab order, for the window's chain.
    QList<QWidget*> TabChain() const;

    const QList<StrokePanel*>& Panels() const { return panels_; }
    const QList<ExampleSentence>& Sentences() const { return sentences_; }
    // The sentence as shown: simplified or traditional, as the display setting says.
    QString Shown(const ExampleSentence& sentence) const;

    void ReplayBtnClick();
    void StepBtnClick();

signals:
    // A component of a character was chosen: look it up.
    void LookUp(const QString& word);
    // Speak this sentence (simplified characters).
    void SpeakSentence(const QString& sentence);

private:
    void BuildWidgets();
    void ShowStrokes(const QList<QString>& characters);
    void Select(int index);
    void ShowParts();
    void ShowRank(const QString& simplified);
    void ShowSentences(const QString& simplified);
    QWidget* SentenceRow(const ExampleSentence& sentence);
    void WriteNext(int finished);

    const ProgramContext& context_;
    std::function<bool()> traditional_;
    StrokeData strokes_;
    CharacterPartsTable parts_;
    WordFrequency frequency_;
    std::unique_ptr<SentenceIndex> sentenceIndex_; // the index is made at the first lookup
    QString word_;
    QList<ExampleSentence> sentences_;
    bool showTraditional_ = false;
    int selected_ = 0;

    QList<StrokePanel*> panels_;
    QList<QWidget*> sentenceWidgets_;
    QBoxLayout* panelRow_ = nullptr;
    QVBoxLayout* sentenceRows_ = nullptr;

    // Named as the tests and the language file know them.
    QLabel* StrokesLabel = nullptr;
    QPushButton* ReplayBtn = nullptr;
    QPushButton* StepBtn = nullptr;
    QLabel* PartsLabel = nullptr;
    QLabel* RankLabel = nullptr;
    QLabel* SentencesLabel = nullptr;
    QScrollArea* SentenceArea = nullptr;
};

// Puts a pane beside a window's own layout (the window's new top layout holds both) and
// returns it; the window grows by LearnerPane::Width.
LearnerPane* AddLearnerPane(QWidget& window, QLayout* own, const ProgramContext& context,
                            std::function<bool()> traditional);
