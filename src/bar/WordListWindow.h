// SPDX-License-Identifier: GPL-3.0-or-later
// WordListWindow: the word list, every word in play numbered, from which the bar jumps to one.
#pragma once

#include "BarHosts.h"

#include <QDialog>

class ProgramContext;
class QListView;
class QPushButton;
class WordListModel;

// Framed top-most tool window, not modal, one at a time; ToolWindows deletes it when it closes.
// The rows are a snapshot of the words in play when it opened, with their pinyin; the word the
// bar showed last is marked.
class WordListWindow : public QDialog {
    Q_OBJECT
public:
    WordListWindow(WordListHost& host, const ProgramContext& context, QWidget* bar);

    // Texts from the language file and the rows of the words now in play.
    void Fill();

private:
    static constexpr QSize UsualSize{444, 370};
    // The selected row's word is the one the bar shows next; nothing without a selection.
    void JumpBtnClick();

    QListView* wordList_ = nullptr;
    QPushButton* jumpButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    WordListHost& host_;
    const ProgramContext& context_;
    WordListModel* rows_ = nullptr;
};
