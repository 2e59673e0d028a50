// TwoPaneWidgets: the widgets of the conversion and translation windows, found by name.
#pragma once

#include "NamedChild.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

struct TwoPaneWidgets {
    TwoPaneWidgets(const QWidget& window, const char* command)
        : SrcLabel(NamedChild<QLabel>(window, "SrcLabel")),
          DestLabel(NamedChild<QLabel>(window, "DestLabel")),
          Memo1(NamedChild<QPlainTextEdit>(window, "Memo1")),
          Memo2(NamedChild<QPlainTextEdit>(window, "Memo2")),
          ExchangeBtn(NamedChild<QToolButton>(window, "ExchangeBtn")),
          OpenBtn(NamedChild<QPushButton>(window, "OpenBtn")),
          SaveBtn(NamedChild<QPushButton>(window, "SaveBtn")),
          Command(NamedChild<QPushButton>(window, command)),
          SpeakBtn(NamedChild<QPushButton>(window, "SpeakBtn")),
          CloseBtn(NamedChild<QPushButton>(window, "CloseBtn")) {}

    QLabel *SrcLabel, *DestLabel;
    QPlainTextEdit *Memo1, *Memo2;
    QToolButton* ExchangeBtn;
    QPushButton *OpenBtn, *SaveBtn, *Command, *SpeakBtn, *CloseBtn;
};
