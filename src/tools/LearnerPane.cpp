// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerPane: the pane's widgets, the stroke panels of the word's characters, the parts of the
// chosen character and the word's rank.
#include "LearnerPane.h"

#include "ChineseScript.h"
#include "ProgramContext.h"
#include "StrokePanel.h"
#include "TextTools.h"
#include "WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Width and height of one square stroke panel.
constexpr int PanelSide = 84;

// Tests by code point ranges, the last of which lies above 0xFFFF. U+5B66 falls in the first
// range; Latin letters, digits and full-width punctuation such as U+FF0C fall in none.
bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// The word's Chinese characters, each once, at most LearnerPane::MostCharacters.
QList<QString> CharactersOf(const QString& word) {
    // Going through UCS-4 keeps characters above 0xFFFF whole, which are two units in a QString.
    // The order is that of first appearance: a word of the characters A, B, A gives A, B.
    QList<QString> characters;
    for (const char32_t c : word.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (IsHan(c) && !characters.contains(one))
            characters.append(one);
        if (characters.size() == LearnerPane::MostCharacters)
            break;
    }
    return characters;
}

// The component is both the link's target and its text. Both are escaped, as the result goes into
// rich text unchanged.
QString Link(const QString& component) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(component.toHtmlEscaped(), component.toHtmlEscaped());
}

} // namespace

// Opens the three tables in the program's folder, then builds the widgets before ApplyTexts writes
// to them. The traditional function is kept and asked at each Show, so a change of that setting
// counts from the next word.
LearnerPane::LearnerPane(const ProgramContext& context, std::function<bool()> traditional,
                         QWidget* parent)
    : QWidget(parent), LangTexts(context), context_(context), traditional_(std::move(traditional)),
      strokes_(StrokeData::PathIn(context.ProgramFolder())),
      parts_(CharacterPartsTable::PathIn(context.ProgramFolder())),
      frequency_(WordFrequency::PathIn(context.ProgramFolder())) {
    setObjectName(QStringLiteral("LearnerPane"));
    setFixedWidth(Width);
    BuildWidgets();
    ApplyTexts();
}

LearnerPane::~LearnerPane() = default;

void LearnerPane::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panelRow_ = new QHBoxLayout;
    // The stretch stays last in the row; panels are inserted before it and so stand at the left.
    panelRow_->addStretch(1);
    layout->addLayout(panelRow_);
    // The pane's texts can be selected and copied, by mouse or keyboard.
    const auto readable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    StrokesLabel = NamedLabel(this, "StrokesLabel");
    StrokesLabel->setTextInteractionFlags(readable);
    ReplayBtn = NamedButton(this, "ReplayBtn");
    StepBtn = NamedButton(this, "StepBtn");
    auto* strokeRow = new QHBoxLayout;
    strokeRow->addWidget(StrokesLabel, 1);
    strokeRow->addWidget(ReplayBtn);
    strokeRow->addWidget(StepBtn);
    layout->addLayout(strokeRow);
    PartsLabel = NamedLabel(this, "PartsLabel");
    PartsLabel->setWordWrap(true);
    // Fixed as rich text, so every text set here must be escaped, plain messages included.
    PartsLabel->setTextFormat(Qt::RichText);
    // The browser flags make the links work by mouse and keyboard; the readable flags add
    // selecting by keyboard.
    PartsLabel->setTextInteractionFlags(Qt::TextBrowserInteraction | readable);
    // A link is handed to LookUp with its target, the component itself.
    connect(PartsLabel, &QLabel::linkActivated, this, &LearnerPane::LookUp);
    layout->addWidget(PartsLabel);
    RankLabel = NamedLabel(this, "RankLabel");
    RankLabel->setWordWrap(true);
    RankLabel->setTextInteractionFlags(readable);
    layout->addWidget(RankLabel);
    SentencesLabel = NamedLabel(this, "SentencesLabel");
    layout->addWidget(SentencesLabel);
    SentenceArea = new QScrollArea(this);
    SentenceArea->setObjectName(QStringLiteral("SentenceArea"));
    // The inner widget follows the area's width, so with the horizontal bar off its rows have to
    // fit that width.
    SentenceArea->setWidgetResizable(true);
    SentenceArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget(SentenceArea);
    sentenceRows_ = new QVBoxLayout(rows);
    sentenceRows_->addStretch(1);
    SentenceArea->setWidget(rows);
    layout->addWidget(SentenceArea, 1);
    connect(ReplayBtn, &QPushButton::clicked, this, &LearnerPane::ReplayBtnClick);
    connect(StepBtn, &QPushButton::clicked, this, &LearnerPane::StepBtnClick);
}

// Sets the texts that do not depend on the word. The panels already there are updated too, since
// their message is a text in the current language with their own character in it.
void LearnerPane::ApplyTexts() {
    ReplayBtn->setText(Text("Learner", "Replay"));
    StepBtn->setText(Text("Learner", "NextStroke"));
    SentencesLabel->setText(Text("Learner", "Sentences"));
    for (StrokePanel* p : std::as_const(panels_))
        p->SetNoStrokesText(FormatText(Text("Learner", "NoStrokes"), {p->Character()}));
}

// The order runs from the panels through the buttons and labels to the sentences. Show deletes the
// old panels, so a list taken before it must not be used afterwards.
QList<QWidget*> LearnerPane::TabChain() const {
    QList<QWidget*> chain;
    for (StrokePanel* p : panels_)
        chain.append(p);
    chain << ReplayBtn << StepBtn << StrokesLabel << PartsLabel << RankLabel;
    chain += sentenceWidgets_;
    return chain;
}

// The strokes follow the word as written, while rank and sentences are looked up by its simplified
// form. Without a traditional function the setting counts as false.
void LearnerPane::Show(const QString& word) {
    word_ = Trimmed(word);
    showTraditional_ = traditional_ && traditional_();
    const QString simplified = ToSimplified(word_);
    ShowStrokes(CharactersOf(word_));
    ShowRank(simplified);
    ShowSentences(simplified);
}

// One panel a character; they write one after the other, the first is chosen.
void LearnerPane::ShowStrokes(const QList<QString>& characters) {
    // Deleting a widget also takes it out of its layout, so just the list is left to clear.
    qDeleteAll(panels_);
    panels_.clear();
    for (const QString& c : characters) {
        auto* panel = new StrokePanel(this);
        panel->setObjectName(QStringLiteral("StrokePanel%1").arg(panels_.size() + 1));
        panel->setFixedSize(PanelSide, PanelSide);
        panel->SetNoStrokesText(FormatText(Text("Learner", "NoStrokes"), {c}));
        panel->SetCharacter(c, strokes_.Of(c));
        // The panel's place in both the list and the row, taken before the append. It is captured
        // by value and stays right because panels are replaced all together.
        const int index = static_cast<int>(panels_.size());
        connect(panel, &StrokePanel::Clicked, this, [this, index] { Select(index); });
        connect(panel, &StrokePanel::Finished, this, [this, index] { WriteNext(index); });
        panelRow_->insertWidget(index, panel);
        panels_.append(panel);
    }
    ReplayBtn->setEnabled(!panels_.isEmpty());
    StepBtn->setEnabled(!panels_.isEmpty());
    // Also called for a word without Chinese characters: Select and ReplayBtnClick cope with an
    // empty list, and Select then clears the old texts.
    Select(0);
    ReplayBtnClick();
}

// Keeps the writing going: when panel 0 of 3 finishes, panel 1 starts, and after panel 2 nothing
// follows.
void LearnerPane::WriteNext(int finished) {
    if (finished + 1 < panels_.size())
        panels_[finished + 1]->Replay();
}

// Every character written again, one after the other.
void LearnerPane::ReplayBtnClick() {
    // All panels go back to the first frame before one starts, so that the later characters do not
    // stand there written while they wait their turn.
    for (StrokePanel* p : std::as_const(panels_))
        p->ShowFrame({0, 0});
    if (!panels_.isEmpty())
        panels_.first()->Replay();
}

// Steps the chosen character alone. selected_ is 0 even without panels, hence the check.
void LearnerPane::StepBtnClick() {
    if (selected_ < panels_.size())
        panels_[selected_]->Step();
}

// Marks one panel and shows its stroke count and parts. An index past the end, as for an empty
// word, leaves both labels empty.
void LearnerPane::Select(int index) {
    selected_ = index;
    for (qsizetype i = 0; i < panels_.size(); ++i)
        panels_[i]->SetSelected(i == index);
    StrokesLabel->clear();
    if (index < panels_.size()) {
        const StrokePanel* p = panels_[index];
        StrokesLabel->setText(
            p->HasStrokes()
                ? FormatText(Text("Learner", "StrokeCount"), {p->Character(), p->StrokeCount()})
                : FormatText(Text("Learner", "NoStrokes"), {p->Character()}));
    }
    ShowParts();
}

// "学 = ⺍ + 冖 + 子 · radical 子", then how it came to be; each part looks itself up.
void LearnerPane::ShowParts() {
    PartsLabel->clear();
    if (selected_ >= panels_.size())
        return;
    const QString character = panels_[selected_]->Character();
    const std::optional<CharacterParts> parts = parts_.Of(character);
    if (!parts) {
        PartsLabel->setText(FormatText(Text("Learner", "NoParts"), {character}).toHtmlEscaped());
        return;
    }
    QStringList links;
    for (const QString& c : parts->Components)
        links.append(Link(c));
    QString html = character.toHtmlEscaped();
    if (!links.isEmpty())
        html += QStringLiteral(" = ") + links.join(QStringLiteral(" + "));
    // The link cannot go through toHtmlEscaped, which would turn its tags into text. A control
    // character holds its place while the translated text is formatted and escaped, and is then
    // replaced by the finished link.
    if (!parts->Radical.isEmpty())
        html +=
            QStringLiteral(" · ") + FormatText(Text("Learner", "Radical"), {QStringLiteral("\x01")})
                                        .toHtmlEscaped()
                                        .replace(QChar(1), Link(parts->Radical));
    QStringList hint;
    // The sentence names both parts, so it is left out if either is missing; the hint can still
    // stand alone.
    if (!parts->Semantic.isEmpty() && !parts->Phonetic.isEmpty())
        hint.append(FormatText(Text("Learner", "MeaningSound"), {parts->Semantic, parts->Phonetic})
                        .toHtmlEscaped());
    if (!parts->Hint.isEmpty())
        hint.append(parts->Hint.toHtmlEscaped());
    if (!hint.isEmpty())
        html +=
            QStringLiteral("<br><i>") + hint.join(QStringLiteral("; ")) + QStringLiteral("</i>");
    PartsLabel->setText(html);
}

// An empty word or a missing table clears the label, so that neither is reported as rare. A band
// above 0 shows band and rank; anything else is called rare, with the number of ranks the table
// keeps.
void LearnerPane::ShowRank(const QString& simplified) {
    const int rank = frequency_.RankOf(simplified);
    const int band = FrequencyBandOf(rank);
    // Numbers are written in the way of the program's language, with its digit grouping.
    const QLocale locale(context_.LangId);
    if (simplified.isEmpty() || !frequency_.IsAvailable())
        RankLabel->clear();
    else if (band > 0)
        RankLabel->setText(
            FormatText(Text("Learner", "Common"), {locale.toString(band), locale.toString(rank)}));
    else
        RankLabel->setText(
            FormatText(Text("Learner", "Rare"), {locale.toString(FrequencyKeptRanks)}));
}

// Puts the window's own layout on the left and the pane on the right. The new row becomes the
// window's layout, so the window must not have one yet and own must not be installed on it. The
// pane has a fixed width, so own takes the rest; the window owns the pane.
LearnerPane* AddLearnerPane(QWidget& window, QLayout* own, const ProgramContext& context,
                            std::function<bool()> traditional) {
    auto* pane = new LearnerPane(context, std::move(traditional), &window);
    auto* columns = new QHBoxLayout(&window);
    columns->addLayout(own, 1);
    columns->addWidget(pane);
    return pane;
}
