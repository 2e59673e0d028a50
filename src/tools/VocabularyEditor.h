// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyEditor: the editor of a self-made vocabulary.
#pragma once

#include "EditorLogic.h"
#include "EditorRows.h"
#include "EntryWindow.h"
#include "VocabularyMedia.h"

#include <functional>
#include <memory>

class EditorHost;
class ImportRunner;
class ImportedMedia;
struct ImportResult;

class VocabularyEditor : public EntryWindow, public EditorRows {
    Q_OBJECT
public:
    VocabularyEditor(EditorHost& host, ProgramContext& context, Dialogs& dialogs,
                     QWidget* parent = nullptr);
    ~VocabularyEditor() override;

    // The lookup window, when the program has one: More... opens it with this editor's rows.
    void SetLookupOpener(std::function<void(EditorRows&)> open);

    // EditorRows, for the lookup's Add and Replace.
    QStringList Words() const override;
    void AppendRow(const QString& word, const QString& pinyin, const QString& definition) override;
    void ReplaceRow(int row, const QString& pinyin, const QString& definition) override;
    QString CurrentWord() const override;
    std::optional<EditorFrame> Frame() const override;

    bool Unsaved() const { return unsaved_; }
    int LastFoundRow() const { return lastFoundRow_; }

    // The commands, as the buttons run them.
    void AddClick();
    void InsertClick();
    void UpdateClick();
    void DeleteClick();
    void ClearClick();
    void LocateClick();
    void SpeakClick() override;
    void ImportClick();
    void ExportClick();
    // Imports this file as if it had been chosen in the open dialog.
    void ImportFile(const QString& path);
    bool Importing() const;
    // The file types Export writes.
    static QString ExportFilter(const ProgramContext& context);
    QList<int> SelectedRows() const;
    void SelectRow(int index);

signals:
    // An import has ended and its rows are in the table.
    void ImportDone();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillBoxes(const QString& word, const QString& pinyin, const QString& definition);
    void BuildWidgets();
    QLayout* BuildInputs();
    QLayout* BuildCommands();
    void Connect();
    void SetTexts();
    bool AskWarning(const QString& text);
    // Runs the checks, writes the cleaned texts back and shows the refusal.
    bool CheckBoxes(bool removeBlanks, InputCheck& check);
    // Numbers are drawn from the row order; this selects the row, scrolls it to the top and
    // gives the table the focus (-1: no selection).
    void RenumberRows(int index);
    void ShowCount();
    void ShowRowNumber(int index);
    void RowClicked();
    void FillPinyin();
    // Appends a row, selects it and shows its number.
    void AddEntry(const EntryRow& row);
    void ImportFinished(const ImportResult& result);
    bool WriteFile(const QString& path, QString& error) const;
    // Export's steps: asked and written (false when cancelled or failed, the user told), and
    // what the user is told of where the file went.
    bool WriteExport(const ExportPlan& plan);
    void ReportExport(const ExportPlan& plan);
    // A vocabulary saved elsewhere is written into the vocabulary folder as well.
    void AddToVocabularies(const ExportPlan& plan);
    // The recording of a row's word: from the import, or beside the vocabulary file opened.
    QString RecordingOfRow(const QString& word);
    void ReloadBarWhenPlaying(const QString& name);

    EditorHost& host_;
    ImportRunner* import_;
    std::shared_ptr<ImportedMedia> media_; // the recordings of the last import
    RecordingIndex recordings_;
    bool unsaved_ = false;
    int lastFoundRow_ = -1;

    QLabel* pathLabel_;
    QLineEdit* pathBox_;
    QPushButton *importButton_, *exportButton_;
    QPushButton *addButton_, *insertButton_, *updateButton_, *deleteButton_, *clearButton_,
        *locateButton_;
};
