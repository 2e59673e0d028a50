// SPDX-License-Identifier: GPL-3.0-or-later
// TwoPaneWidgets: the widgets of the conversion and translation windows, found by name.
#pragma once

#include "FindChild.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// Looks the widgets up once, at construction, so the window must already have built its children.
// The pointers are not owned and hold only as long as that window; a new window needs a new
// TwoPaneWidgets.
struct TwoPaneWidgets {
    // The command button's name is passed in because it differs between windows, "TransBtn" for
    // translation; the other names are shared.
    TwoPaneWidgets(const QWidget& window, const char* command)
        : SrcLabel(Child<QLabel>(&window, "SrcLabel")),
          DestLabel(Child<QLabel>(&window, "DestLabel")),
          Memo1(Child<QPlainTextEdit>(&window, "Memo1")),
          Memo2(Child<QPlainTextEdit>(&window, "Memo2")),
          ExchangeBtn(Child<QToolButton>(&window, "ExchangeBtn")),
          OpenBtn(Child<QPushButton>(&window, "OpenBtn")),
          SaveBtn(Child<QPushButton>(&window, "SaveBtn")),
          Command(Child<QPushButton>(&window, command)),
          SpeakBtn(Child<QPushButton>(&window, "SpeakBtn")),
          CloseBtn(Child<QPushButton>(&window, "CloseBtn")) {}

    QLabel *SrcLabel, *DestLabel;
    QPlainTextEdit *Memo1, *Memo2;
    QToolButton* ExchangeBtn;
    QPushButton *OpenBtn, *SaveBtn, *Command, *SpeakBtn, *CloseBtn;
};
