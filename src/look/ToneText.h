// SPDX-License-Identifier: GPL-3.0-or-later
// ToneText: text drawn with each syllable or character in the colour of its tone, the text
// itself left plain (what is read, copied, searched and tested stays the same).
#pragma once

#include <QLabel>
#include <QList>
#include <QStyledItemDelegate>
#include <QSyntaxHighlighter>

#include <functional>

class QPainter;

// Tones per UTF-16 unit of a text: 1 to 4, 5 neutral, 0 for the text colour.
using UnitTones = QList<int>;

// One run of the text in one colour, as it is drawn.
struct ToneRun {
    QString Text;
    QColor Colour;
    bool operator==(const ToneRun&) const = default;
};

// The runs of text on background under the current scheme; text's colour where a tone has none
// or would be too faint.
QList<ToneRun> ToneRuns(const QString& text, const UnitTones& tones, const QColor& background,
                        const QColor& textColour);

// The text as rich text in its runs' colours, for a label that keeps its selectable text; the
// plain text, escaped, when no run has a colour of its own.
QString ToneRichText(const QString& text, const UnitTones& tones, const QColor& background,
                     const QColor& textColour);

// A label whose text is drawn in tone colours. Without tones (or with the scheme None) it is
// an ordinary label.
class ToneLabel : public QLabel {
public:
    explicit ToneLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // Sets the text and its tones together; tones that do not fit the text are dropped.
    void SetTonedText(const QString& text, const UnitTones& tones);
    // What the label draws now, for the tests and for checking the contrast.
    QList<ToneRun> Runs() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UnitTones tones_;
};

// Draws an item's display text in tone colours when its model gives the tones under toneRole
// (a QList<int> per unit of the text, or of its start); other items as usual. A selected item keeps
// the selection's text colour.
class ToneItemDelegate : public QStyledItemDelegate {
public:
    ToneItemDelegate(int toneRole, QObject* parent)
        : QStyledItemDelegate(parent), role_(toneRole) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int role_;
};

// Colours the lines of a plain text box by the tones toneOf gives for each line.
class ToneHighlighter : public QSyntaxHighlighter {
public:
    using ToneSource = std::function<UnitTones(const QString& line)>;
    ToneHighlighter(QTextDocument* document, ToneSource toneOf, QColor background);

protected:
    void highlightBlock(const QString& text) override;

private:
    ToneSource toneOf_;
    QColor background_;
};
