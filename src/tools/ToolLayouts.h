// ToolLayouts: the arrangements several tool windows share.
#pragma once

class QPlainTextEdit;
class QPushButton;
class QWidget;

// A button of a tool window, named for the tests. With autoDefault, Enter on the button when
// it has the focus presses it, as Space does.
QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault = false);

// A text pane of the conversion and translation windows: a vertical scroll bar always, and
// Tab moves on instead of typing a tab.
QPlainTextEdit* TextPane(QWidget* parent, const char* name);
