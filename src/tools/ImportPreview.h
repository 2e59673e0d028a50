// SPDX-License-Identifier: GPL-3.0-or-later
// ImportPreview: the dialog between choosing a word list or deck package and adding its rows:
// it shows the first rows as the guessed settings make them, with the cells filled in from the
// dictionary marked, and lets the user change the encoding, separator, deck and columns.
#pragma once

#include "WordImport.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class ImportRunner;
struct ImportResult;
class ProgramContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTableWidget;

class QDialogButtonBox;

class ImportPreview : public QDialog {
    Q_OBJECT
public:
    // The runner reads the sample and, after Add, the whole file (ending in its Finished).
    ImportPreview(ImportRunner& runner, QString path, const ProgramContext& context,
                  QWidget* parent);

    // Reads the first sample; the dialog opens when it is there, or Refused is emitted.
    void Begin();
    ImportOptions Options() const { return options_; }
    const ImportSample& Sample() const { return sample_; }
    // Add: the whole file is read with the settings shown.
    void AddClick();

signals:
    // The file cannot be imported at all; the text says why. The dialog closes itself.
    void Refused(const QString& text);

private:
    void BuildChoices();
    QDialogButtonBox* BuildTableAndButtons();
    void LayOut(QDialogButtonBox* buttons);
    QString Text(const char* key) const;
    void StartSample();
    void ShowWaiting();
    void CloseWaiting();
    void SampleReady(const ImportSample& sample);
    void ShowSample();
    void ChoiceChanged();
    void FillColumnBox(QComboBox* box, int chosen);

    ImportRunner& runner_;
    QString path_;
    const ProgramContext& context_;
    ImportOptions options_;
    ImportSample sample_;
    bool filling_ = false; // the boxes are being filled, not changed by the user
    bool adding_ = false;
    QTimer waitTimer_;
    QPointer<QProgressDialog> waiting_;

    QLabel *encodingLabel_, *separatorLabel_, *deckLabel_, *wordLabel_, *pinyinLabel_,
        *meaningLabel_, *noteLabel_, *problemLabel_;
    QComboBox *encodingBox_, *separatorBox_, *deckBox_, *wordBox_, *pinyinBox_, *meaningBox_;
    QCheckBox* namesBox_;
    QTableWidget* table_;
    QPushButton *addButton_, *cancelButton_;
};

// The message Import shows when it has ended, and the details listing the refused lines or
// notes; both empty when there is nothing to say.
struct ImportReport {
    QString Text;
    QString Details;
};
ImportReport ImportReportOf(const ImportResult& result, const ProgramContext& context);
// The message for a word list or package refused whole.
QString ImportFileErrorText(ImportFileError error, const QString& message,
                            const ProgramContext& context);
