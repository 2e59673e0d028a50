// SPDX-License-Identifier: GPL-3.0-or-later
// EntryWindow: the frame the search and the vocabulary editor share: a table of entries, the
// word, pinyin and explanation boxes, Speak, More..., Close and a status bar of three panels.
#pragma once

#include "LangTexts.h"

#include <QAbstractItemView>
#include <QWidget>

#include <functional>
#include <initializer_list>

class Dialogs;
class EntryTableModel;
struct EntryRow;
class ProgramContext;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class SpeakingHost;

// A window of its own that deletes itself when closed; Escape closes it, through the same
// question as the close box.
class EntryWindow : public QWidget, protected LangTexts {
    Q_OBJECT
public:
    EntryTableModel& Model() { return *model_; }
    // Status panels 1 to 3.
    QString StatusText(int panel) const;
    // What Speak does: the word and pinyin boxes on the bar's voice.
    virtual void SpeakClick() { SpeakBoxes(); }

protected:
    // withVocabulary: the table has the search's column of the vocabulary each entry is from.
    EntryWindow(SpeakingHost& speaker, ProgramContext& context, Dialogs& dialogs, QWidget* parent,
                const char* name, bool withVocabulary);

    // The entries' table, one row selected at a time or several, columns this wide.
    QTableView* MakeTable(const char* name, QAbstractItemView::SelectionMode selection,
                          std::initializer_list<int> widths);
    // The three boxes and their labels (as buddies); read-only ones only show a row.
    void MakeEntryBoxes(bool readOnly, int explanationHeight);
    // The window from top to bottom, the status bar last, fixed at size.
    void LayOutRows(QLayout* top, QLayout* middle, QLayout* buttons, QSize size);

    // Close, Speak, More..., the boxes' labels, the columns and their fonts.
    void ApplyFrameTexts();
    // After the texts change: the window grows where they need more room than it has.
    void FitTexts();
    // More... runs action; without one it stays disabled.
    void SetMoreAction(std::function<void()> action);
    void SetStatus(int panel, const QString& text);
    void ShowInBoxes(const EntryRow& row);
    // The word and pinyin boxes on the bar's voice, with the bar's play paused meanwhile.
    void SpeakBoxes();
    void Info(const QString& text);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    ProgramContext& context_;
    Dialogs& dialogs_;
    EntryTableModel* model_;
    QTableView* table_ = nullptr;
    QLabel *wordLabel_ = nullptr, *pinyinLabel_ = nullptr, *explanationLabel_ = nullptr;
    QLineEdit *wordBox_ = nullptr, *pinyinBox_ = nullptr;
    QPlainTextEdit* explanationBox_ = nullptr;
    QPushButton *speakButton_, *moreButton_, *closeButton_;
    QLabel* panels_[3] = {};
    QSize usualSize_;

private:
    SpeakingHost& speaker_;
    std::function<void()> more_;
};
