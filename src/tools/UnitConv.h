// UnitConv: the script conversion window, between simplified and traditional characters.
#pragma once

#include "TextFileLoader.h"

#include <QStringList>
#include <QWidget>

class Dialogs;
class LookupHost;
class ProgramContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// A top-most tool window of the bar. Closing it drops queued speech, starts the bar's play
// again if a Speak stopped it, and emits Closed(), after which the bar deletes it.
class TFrmConv : public QWidget {
    Q_OBJECT
public:
    TFrmConv(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar);

    QLabel* SrcLabel = nullptr;
    QToolButton* ExchangeBtn = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* DestLabel = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* ConvBtn = nullptr;
    QPushButton* SpeakBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool ToTraditional() const;

signals:
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyTexts();
    void ConvBtnClick();
    void ExchangeBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void SpeakBtnClick();
    QString Text(const char* section, const char* key) const;

    LookupHost& host_;
    const ProgramContext& context_;
    Dialogs& dialogs_;
    TextFileLoader loader_{context_};
    QStringList encodings_;
    int openEncoding_ = 0;
    int saveEncoding_ = 0;
    bool pausedPlay_ = false;
    bool textsSet_ = false;
};
