// UnitSelfMake: TFrmSelfMake, the editor of a self-made vocabulary.
#pragma once

#include "EditorLogic.h"
#include "EditorRows.h"

#include <QWidget>

#include <functional>

class Dialogs;
class EditorHost;
class EntryTableModel;
class ImportRunner;
struct ImportResult;
class ProgramContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TFrmSelfMake : public QWidget, public EditorRows {
    Q_OBJECT
public:
    TFrmSelfMake(EditorHost& host, ProgramContext& context, Dialogs& dialogs,
                 QWidget* parent = nullptr);
    ~TFrmSelfMake() override;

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
    EntryTableModel& Model() { return *model_; }

    // The commands, as the buttons run them.
    void AddClick();
    void InsertClick();
    void UpdateClick();
    void DeleteClick();
    void ClearClick();
    void LocateClick();
    void SpeakClick();
    void ImportClick();
    void ExportClick();
    // Imports this file as if it had been chosen in the open dialog.
    void ImportFile(const QString& path);
    bool Importing() const;
    // Status panels 1 and 2.
    QString StatusText(int panel) const;
    QList<int> SelectedRows() const;
    void SelectRow(int index);

signals:
    // An import has ended and its rows are in the table.
    void ImportDone();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets();
    void SetTexts();
    QString Text(const char* key) const;
    QString CommonText(const char* key) const;
    void Info(const QString& text);
    bool AskWarning(const QString& text);
    // Runs the checks, writes the cleaned texts back and shows the refusal.
    bool CheckBoxes(bool removeBlanks, InputCheck& check);
    // Numbers are drawn from the row order; this selects the row, scrolls it to the top and
    // gives the table the focus (-1: no selection).
    void RenumberRows(int index);
    void ShowCount();
    void RowClicked();
    void FillPinyin();
    // Appends a row, selects it and shows its number.
    void AddEntry(const EntryRow& row);
    void ImportFinished(const ImportResult& result);
    bool WriteFile(const QString& path, QString& error) const;
    void ReloadBarWhenPlaying(const QString& name);

    EditorHost& host_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    EntryTableModel* model_;
    ImportRunner* import_;
    std::function<void(EditorRows&)> openLookup_;
    bool unsaved_ = false;
    int lastFoundRow_ = -1;

    QLabel* pathLabel_;
    QLineEdit* pathBox_;
    QPushButton *importButton_, *exportButton_, *closeButton_;
    QTableView* table_;
    QLabel *wordLabel_, *pinyinLabel_, *explanationLabel_;
    QLineEdit *wordBox_, *pinyinBox_;
    QPlainTextEdit* explanationBox_;
    QPushButton *addButton_, *insertButton_, *updateButton_, *deleteButton_, *clearButton_,
        *locateButton_, *speakButton_, *moreButton_;
    QLabel* panels_[3];
};
