// SPDX-License-Identifier: GPL-3.0-or-later
// TextBoxFill: puts a long text into a text box a piece per turn of the event loop.
#pragma once

#include <QString>

class QPlainTextEdit;

// Replaces the box's text like setPlainText, but in pieces, so that the window
// keeps answering while a file of megabytes goes in. A second fill of the same box, or the
// box's destruction, ends the first. The cursor is at the start and nothing is undoable
// afterwards, as after setPlainText.
void FillTextBox(QPlainTextEdit* box, const QString& text);
