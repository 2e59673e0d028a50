// ToolLayouts: the arrangements several tool windows share.
#pragma once

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

// A button of a tool window, named for the tests. With autoDefault, Enter on the button when
// it has the focus presses it, as Space does.
QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault = false);

// A text pane of the conversion and translation windows: a vertical scroll bar always, and
// Tab moves on instead of typing a tab.
QPlainTextEdit* TextPane(QWidget* parent, const char* name);

// The two text panes of the conversion and translation windows: the source with its label,
// Exchange and Open above it; the result with its label and Save above it; the window's own
// command, Speak and Close below. The panes share a splitter.
struct TwoPaneWidgets {
    QLabel* SourceLabel;
    QWidget* Exchange;
    QPushButton* Open;
    QWidget* Source;
    QLabel* TargetLabel;
    QPushButton* Save;
    QWidget* Target;
    QPushButton* Command;
    QPushButton* Speak;
    QPushButton* Close;
};

// Lays the widgets out in window (fixed at 628 x 520) with the tab order source, command,
// result, Speak, Save, Open, Exchange, Close.
void LayOutTwoPanes(QWidget* window, const TwoPaneWidgets& widgets);

// A status bar without a size grip holding three panels (Panel1 to Panel3) 200, 200 and 120
// pixels wide.
QStatusBar* StatusBarWithPanels(QWidget* parent, QLabel* (&panels)[3]);
