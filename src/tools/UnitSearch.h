// UnitSearch: TFrmSearch, the search for a word over all vocabularies.
#pragma once

#include "DictDB.h"

#include <QWidget>

#include <functional>

class Dialogs;
class EntryTableModel;
class ProgramContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class SearchHost;
class SearchRunner;

// Deletes itself when closed, so a pointer kept by the opener is dead after that. StartClick
// passes the word to runner_, whose hits reach model_ in batches, and the boxes below the table
// show the selected row.
class TFrmSearch : public QWidget {
    Q_OBJECT
public:
    TFrmSearch(SearchHost& host, ProgramContext& context, Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~TFrmSearch() override;

    // The lookup window, when the program has one: More... opens it for this word.
    void SetLookupOpener(std::function<void(const QString& word)> open);

    void StartClick();
    void StopClick();
    void SpeakClick();
    bool Searching() const;
    EntryTableModel& Model() { return *model_; }
    // panel runs from 1 to 3, one more than the index into panels_.
    QString StatusText(int panel) const;

signals:
    // A search has ended (found everything, stopped or failed).
    void SearchEnded();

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
    void RowClicked();
    // An empty error means there is nothing to tell the user.
    void Finished(bool stopped, const QString& error);

    // Held by reference: the host, the context and the dialogs must outlive this window.
    SearchHost& host_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    // Both are children of this window, and Qt deletes them.
    EntryTableModel* model_;
    SearchRunner* runner_;
    // Empty until SetLookupOpener is called; More... is disabled while it is.
    std::function<void(const QString&)> openLookup_;

    QComboBox* modeBox_;
    QLineEdit* searchBox_;
    QPushButton *startButton_, *stopButton_;
    QTableView* table_;
    QLabel *wordLabel_, *pinyinLabel_, *explanationLabel_, *vocabularyLabel_;
    QLineEdit *wordBox_, *pinyinBox_, *vocabularyBox_;
    QPlainTextEdit* explanationBox_;
    QPushButton *speakButton_, *moreButton_, *closeButton_;
    // Index 0 holds the result title and index 1 the count.
    QLabel* panels_[3];
};
