// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyEditorRows: the editor's row commands: Add, Insert, Update, Delete, Clear, Locate and
// Speak, and the boxes a row is copied into.
#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "VocabularyEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

// Runs the editor's row commands against the three boxes, the table model and the status line.
// Add, Insert and Update take their row from the boxes only after CheckBoxes accepts them, then
// change the model and set unsaved_, which ImportClick asks about and WriteExport clears.
// CheckBoxes writes cleaned text back, and on failure shows the message and puts the focus in the
// box at fault. A clicked row goes the other way, from the model into the boxes.
bool VocabularyEditor::CheckBoxes(bool removeBlanks, InputCheck& check) {
    check = CheckInputs(wordBox_->text(), pinyinBox_->text(), explanationBox_->toPlainText(),
                        removeBlanks);
    // Every box the checks reached gets its cleaned text back.
    wordBox_->setText(check.Word);
    if (check.Failed != InputField::Word)
        pinyinBox_->setText(check.Pinyin);
    if (check.Ok())
        explanationBox_->setPlainText(check.Explanation);
    if (check.Ok())
        return true;
    Info(context_.LangText(QStringLiteral("Vocabulary"), check.MessageKey));
    // The boxes are of different widget classes, so the branches are cast to QWidget to give the
    // conditional one type.
    QWidget* box = check.Failed == InputField::Word     ? static_cast<QWidget*>(wordBox_)
                   : check.Failed == InputField::Pinyin ? static_cast<QWidget*>(pinyinBox_)
                                                        : explanationBox_;
    box->setFocus();
    return false;
}

// An index outside the table, such as the -1 from DeleteClick, leaves nothing selected.
void VocabularyEditor::RenumberRows(int index) {
    table_->clearSelection();
    table_->setFocus();
    if (index >= 0 && index < model_->rowCount())
        SelectRow(index);
}

void VocabularyEditor::SelectRow(int index) {
    table_->selectRow(index);
    table_->scrollTo(model_->index(index, 0), QAbstractItemView::PositionAtTop);
}

QList<int> VocabularyEditor::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no row order, and callers take first() as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void VocabularyEditor::ShowCount() {
    SetStatus(2, Text("Vocabulary", "WordCount") + QString::number(model_->rowCount()));
}

void VocabularyEditor::ShowRowNumber(int index) {
    SetStatus(1, Text("Vocabulary", "WordNo") + QString::number(index + 1));
}

void VocabularyEditor::AddClick() {
    // Cleared before the check, so the selection is lost even when the boxes are refused.
    table_->clearSelection();
    InputCheck check;
    if (!CheckBoxes(true, check))
        return;
    AddEntry({QString(), check.Word, check.Pinyin, check.Explanation, QString()});
}

void VocabularyEditor::AddEntry(const EntryRow& row) {
    model_->Append({row});
    const int index = model_->rowCount() - 1;
    RenumberRows(index);
    ShowRowNumber(index);
    ShowCount();
    unsaved_ = true;
}

void VocabularyEditor::InsertClick() {
    InputCheck check;
    if (!CheckBoxes(true, check))
        return;
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        Info(Text("Vocabulary", "Msg15"));
        return;
    }
    const int before = selected.first();
    model_->Insert(before, {QString(), check.Word, check.Pinyin, check.Explanation, QString()});
    // The selection moves on with the row that was selected: with index 2 selected, the status
    // shows 3 for the new row and index 3 becomes selected, so a second Insert goes in at 3 and
    // repeated inserts keep their order.
    RenumberRows(before + 1);
    ShowRowNumber(before);
    ShowCount();
    unsaved_ = true;
}

void VocabularyEditor::UpdateClick() {
    if (SelectedRows().isEmpty()) {
        Info(Text("Vocabulary", "Msg20"));
        return;
    }
    InputCheck check;
    // Unlike Add and Insert, Update passes false for removeBlanks.
    if (!CheckBoxes(false, check))
        return;
    // With several rows selected, only the topmost is replaced.
    model_->Replace(SelectedRows().first(),
                    {QString(), check.Word, check.Pinyin, check.Explanation, QString()});
    table_->setFocus();
    unsaved_ = true;
}

void VocabularyEditor::DeleteClick() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    if (dialogs_.OkCancel(this, Text("Vocabulary", "Msg21"), context_.InfoCaption) !=
        Dialogs::Answer::Ok)
        return;
    model_->RemoveRows(selected);
    RenumberRows(-1);
    ShowCount();
    unsaved_ = true;
}

void VocabularyEditor::ClearClick() {
    wordBox_->clear();
    pinyinBox_->clear();
    explanationBox_->clear();
}

void VocabularyEditor::RowClicked() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    ShowInBoxes(model_->Row(selected.first()));
    ShowRowNumber(selected.first());
}

void VocabularyEditor::LocateClick() {
    table_->clearSelection();
    // The search is given the last hit, so that repeated clicks can step through the matches. A
    // miss resets it to -1, and the selection cleared above stays empty.
    const int found = LocateNext(model_->Rows(), wordBox_->text(), lastFoundRow_);
    if (found < 0) {
        Info(Text("Vocabulary", "Msg22"));
        wordBox_->setFocus();
        lastFoundRow_ = -1;
        return;
    }
    SelectRow(found);
    table_->setFocus();
    lastFoundRow_ = found;
}

void VocabularyEditor::FillPinyin() {
    pinyinBox_->setText(WrittenPinyin(host_.Store().PinyinOf(Trimmed(wordBox_->text()))));
}
