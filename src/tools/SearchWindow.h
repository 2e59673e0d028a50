// SPDX-License-Identifier: GPL-3.0-or-later
// SearchWindow: the search for a word over all vocabularies.
#pragma once

#include "EntryWindow.h"
#include "LookupRules.h"

#include <functional>
#include <optional>

class QComboBox;
class SearchHost;
class SearchRunner;

class SearchWindow : public EntryWindow {
    Q_OBJECT
public:
    SearchWindow(SearchHost& host, ProgramContext& context, Dialogs& dialogs,
                 QWidget* parent = nullptr);
    ~SearchWindow() override;

    // The lookup window, when the program has one: More... opens it for this word.
    void SetLookupOpener(std::function<void(const QString& word)> open);
    // Where the window and its More... button are, so that the lookup opens beside the button;
    // nothing while the window is hidden.
    std::optional<SearchFrame> Frame() const;

    void StartClick();
    void StopClick();
    bool Searching() const;
    // The hit shown is spoken with its own vocabulary's recording when it has one.
    void SpeakClick() override;

signals:
    // A search has ended (found everything, stopped or failed).
    void SearchEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets();
    QLayout* BuildDetails();
    void Connect();
    void SetTexts();
    void RowClicked();
    void Finished(bool stopped, const QString& error);

    SearchHost& host_;
    SearchRunner* runner_;
    QString shownVocabulary_; // the file name of the hit shown in the boxes
    bool latinWordSearch_ = false;

    QComboBox* modeBox_;
    QLineEdit* searchBox_;
    QPushButton *startButton_, *stopButton_;
    QLabel* vocabularyLabel_;
    QLineEdit* vocabularyBox_;
};
