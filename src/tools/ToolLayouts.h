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

// A status bar without a size grip holding three panels (Panel1 to Panel3) 200, 200 and 120
// pixels wide.
QStatusBar* StatusBarWithPanels(QWidget* parent, QLabel* (&panels)[3]);
