// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkEditor: the bookmark editor, where a bookmark's stretch is changed or the bookmark
// deleted.
#pragma once

#include "BookmarkEditing.h"

#include <QDialog>

class Dialogs;
class ProgramContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// Framed top-most tool window, not modal: the bar's menu, Add included, stays usable while it
// is open. Each write re-reads the file and changes only the edited line, so a bookmark added
// meanwhile is kept. ToolWindows deletes it when it closes.
class BookmarkEditor : public QDialog {
    Q_OBJECT
public:
    BookmarkEditor(BookmarkHost& host, Dialogs& dialogs, const ProgramContext& context,
                   QWidget* bar);

    // Texts from the language file and the rows from the bookmark file; the edit panel closed.
    void Refresh();

protected:
    // Escape closes the edit panel first, the window only when the panel is closed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr QSize UsualSize{384, 291};
    void BuildPanel();
    void LayOut();
    void EditBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void DeleteBtnClick();
    void LoadRows();
    void ShowPanel(bool on);
    // Shows what the step has to tell; true when it was done.
    bool Tell(const EditOutcome& outcome);
    // The selected row, -1 for none.
    int SelectedRow() const;
    // The file's line behind a row of the list.
    QString LineOf(int row) const;
    QString Text(const char* section, const char* key) const;

    BookmarkEditing editing_;
    Dialogs& dialogs_;
    const ProgramContext& context_;
    QListWidget* bookmarkList_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QGroupBox* bookmarkGroup_ = nullptr;
    QLabel* vocabularyLabel_ = nullptr;
    QLineEdit* vocabularyBox_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QSpinBox* startBox_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QSpinBox* endBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
