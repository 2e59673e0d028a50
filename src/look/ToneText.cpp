// SPDX-License-Identifier: GPL-3.0-or-later
// ToneText: runs of one colour, drawn one after the other where the plain text would stand.
#include "ToneText.h"

#include "ToneColours.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// Draws the runs in rect as one line, aligned as a label or an item aligns its text.
void DrawRuns(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
              const QList<ToneRun>& runs) {
    // The caller must set the painter's font first: widths and baseline are measured with it.
    const QFontMetrics metrics(painter.font());
    int width = 0;
    for (const ToneRun& run : runs)
        width += metrics.horizontalAdvance(run.Text);
    qreal x = rect.left();
    // The offsets need the whole line's width. With 60 pixels of text in 100, centring starts 20
    // in and right alignment 40 in; the + 1 is there because QRect::right() is one less than left
    // plus width.
    if (alignment & Qt::AlignHCenter)
        x += (rect.width() - width) / 2.0;
    else if (alignment & Qt::AlignRight)
        x = rect.right() + 1 - width;
    // drawText takes a baseline, not a top edge, hence the ascent.
    qreal y = rect.top() + metrics.ascent();
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - metrics.height()) / 2.0;
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() + 1 - metrics.descent();
    painter.save();
    painter.setClipRect(rect);
    for (const ToneRun& run : runs) {
        painter.setPen(run.Colour);
        painter.drawText(QPointF(x, y), run.Text);
        x += metrics.horizontalAdvance(run.Text);
    }
    painter.restore();
}

} // namespace

QList<ToneRun> ToneRuns(const QString& text, const UnitTones& tones, const QColor& background,
                        const QColor& textColour) {
    QList<ToneRun> runs;
    const ToneScheme scheme = CurrentToneScheme();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tones may end before the text does; the units after them get 0, which yields the text
        // colour.
        const int tone = i < tones.size() ? tones[i] : 0;
        // Runs are split by colour, not by tone: neighbouring tones too faint for the background
        // both turn into textColour and share a run.
        const QColor colour = ToneColourOn(scheme, tone, background, textColour);
        // A surrogate pair stays in one run: its low half follows the high one's colour.
        if (runs.isEmpty() || (runs.back().Colour != colour && !text[i].isLowSurrogate()))
            runs.append({QString(), colour});
        runs.back().Text += text[i];
    }
    return runs;
}

QString ToneRichText(const QString& text, const UnitTones& tones, const QColor& background,
                     const QColor& textColour) {
    QString html;
    for (const ToneRun& run : ToneRuns(text, tones, background, textColour)) {
        // A run in the text colour gets no span and so follows the label's own colour. Both
        // strings go into one arg call, so a %1 inside the text is not replaced.
        if (run.Colour == textColour)
            html += run.Text.toHtmlEscaped();
        else
            html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(run.Colour.name(), run.Text.toHtmlEscaped());
    }
    return html;
}

void ToneLabel::SetTonedText(const QString& text, const UnitTones& tones) {
    tones_ = tones.size() == text.size() ? tones : UnitTones();
    setText(text);
    // setText may do nothing when the text is the same, so new tones alone need this repaint.
    update();
}

QList<ToneRun> ToneLabel::Runs() const {
    const QColor textColour = palette().color(foregroundRole());
    // A plain setText call leaves tones_ as it was, so the lengths can differ; the text then
    // counts as one run.
    if (tones_.size() != text().size())
        return {{text(), textColour}};
    return ToneRuns(text(), tones_, palette().color(backgroundRole()), textColour);
}

void ToneLabel::paintEvent(QPaintEvent* event) {
    if (tones_.isEmpty() || tones_.size() != text().size() ||
        CurrentToneScheme() == ToneScheme::None || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel's own paintEvent is passed over, since it would draw the text a second time.
    QFrame::paintEvent(event); // the frame, if any
    QPainter painter(this);
    painter.setFont(font());
    const int m = margin();
    DrawRuns(painter, contentsRect().adjusted(m, m, -m, -m), alignment(), Runs());
}

void ToneItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const UnitTones tones = index.data(role_).value<UnitTones>();
    QStyleOptionViewItem opt(option);
    // Fills in the text as it will be shown; the tones are checked against that length and may be
    // fewer.
    initStyleOption(&opt, index);
    if (tones.isEmpty() || tones.size() > opt.text.size() ||
        CurrentToneScheme() == ToneScheme::None || (opt.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = opt.text;
    // With the text emptied, the style draws only the rest of the item, such as its background and
    // icon; the runs go on top.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget)
                           .adjusted(margin, 0, -margin, 0);
    const QColor background = opt.backgroundBrush.style() == Qt::SolidPattern
                                  ? opt.backgroundBrush.color()
                                  : opt.palette.color(QPalette::Base);
    painter->save();
    painter->setFont(opt.font);
    DrawRuns(*painter, rect, opt.displayAlignment,
             ToneRuns(text, tones, background, opt.palette.color(QPalette::Text)));
    painter->restore();
}

ToneHighlighter::ToneHighlighter(QTextDocument* document, ToneSource toneOf, QColor background)
    : QSyntaxHighlighter(document), toneOf_(std::move(toneOf)), background_(background) {}

void ToneHighlighter::highlightBlock(const QString& text) {
    if (!toneOf_ || CurrentToneScheme() == ToneScheme::None)
        return;
    const UnitTones tones = toneOf_(text);
    qsizetype at = 0;
    // The invalid colour stands in for the text colour, so runs without a tone colour are
    // recognised below and keep the box's own.
    for (const ToneRun& run : ToneRuns(text, tones, background_, QColor())) {
        if (run.Colour.isValid()) {
            QTextCharFormat format;
            format.setForeground(run.Colour);
            setFormat(int(at), int(run.Text.size()), format);
        }
        // Skipped runs count too: after runs of 3 and 2 units the third starts at 5.
        at += run.Text.size();
    }
}
