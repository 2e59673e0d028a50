// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyChooser: the vocabulary chooser, which makes another vocabulary the one the bar plays.
#pragma once

#include "BarHosts.h"
#include "WordListRows.h"

#include <QDialog>

class ProgramContext;
class QComboBox;
class QLabel;
class QPushButton;

// Framed top-most tool window, not modal; the bar's ToolWindows places it and keeps one.
// ToolWindows deletes it when it closes in any way.
class VocabularyChooser : public QDialog {
    Q_OBJECT
public:
    VocabularyChooser(ChooserHost& host, const ProgramContext& context, QWidget* bar);

    // Texts from the language file, the names listed afresh, the one in play selected.
    void Refresh();

private:
    static constexpr QSize UsualSize{348, 91};
    void OkBtnClick();
    // The lists shipped in the meaning language say how many of their words have meanings in it.
    static void MarkTranslatedLists(QList<ChooserItem>& items, const VocabularyStore& store,
                                    const QString& pattern);
    void ShowMeaningNote(const QString& note);

    ChooserHost& host_;
    const ProgramContext& context_;
    QLabel* promptLabel_ = nullptr;
    QLabel* meaningNote_ = nullptr; // English meanings only, for the languages without their own
    QComboBox* vocabularyBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
