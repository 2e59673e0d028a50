// SPDX-License-Identifier: GPL-3.0-or-later
// WindowParts: the small pieces every window is built from: named buttons and labels, a row of
// buttons and the tab order.
#pragma once

#include <QSize>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A button named for the tests and the language files. With autoDefault, Enter on the button
// when it has the focus presses it, as Space does (what a dialog's buttons do by themselves).
QPushButton* NamedButton(QWidget* parent, const char* name, bool autoDefault = false);

QLabel* NamedLabel(QWidget* parent, const char* name);

// Gives the window at least the usual size, larger where the texts just set need more room: its
// layout's minimum worked out afresh, as the texts left it.
void FitToTexts(QWidget& window, QSize usual);

// The left widgets, a stretch, then the right ones, in one row.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

// Tab moves through the widgets in this order.
void SetTabOrder(std::initializer_list<QWidget*> order);
