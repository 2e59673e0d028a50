/*
 * Builds the widgets and arrangements that several tool windows share. A window creates its
 * buttons and text panes here with itself as parent, then hands them over in a TwoPaneWidgets to
 * be placed. Adding a widget to a box's layout moves it under that box, so Qt's parent chain owns
 * everything and nothing here is deleted by hand.
 */
#include "ToolLayouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// A label and its buttons in a row above a pane.
QWidget* PaneWithHeader(QWidget* parent, QLabel* label, QWidget* middle, QPushButton* right,
                        QWidget* pane) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    // Null for a pane that has no middle widget, as with the result pane.
    if (middle)
        row->addWidget(middle);
    // Takes up the spare width, so the right button stays at the far edge.
    row->addStretch();
    row->addWidget(right);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(pane);
    return box;
}
} // namespace

QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(autoDefault);
    return button;
}

QPlainTextEdit* TextPane(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    // With collapsing turned off in LayOutTwoPanes, the splitter cannot squeeze a pane below this
    // height.
    memo->setMinimumHeight(210);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    return memo;
}

void LayOutTwoPanes(QWidget* window, const TwoPaneWidgets& w) {
    auto* splitter = new QSplitter(Qt::Vertical, window);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(PaneWithHeader(window, w.SourceLabel, w.Exchange, w.Open, w.Source));
    splitter->addWidget(PaneWithHeader(window, w.TargetLabel, nullptr, w.Save, w.Target));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(w.Command);
    buttons->addWidget(w.Speak);
    buttons->addWidget(w.Close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    window->setFixedSize(628, 520);

    QWidget* const order[] = {w.Source, w.Command, w.Target,   w.Speak,
                              w.Save,   w.Open,    w.Exchange, w.Close};
    // Links each widget to the one before it, so i starts at 1: Source to Command first, Close
    // last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QStatusBar* StatusBarWithPanels(QWidget* parent, QLabel* (&panels)[3]) {
    auto* status = new QStatusBar(parent);
    status->setSizeGripEnabled(false);
    const int widths[] = {200, 200, 120};
    // Fills the caller's array; the status bar owns the labels. Index 2 gives Panel3, 120 pixels
    // wide.
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(status);
        panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels[i]->setFixedWidth(widths[i]);
        status->addWidget(panels[i]);
    }
    return status;
}
