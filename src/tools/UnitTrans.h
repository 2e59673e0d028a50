// UnitTrans: TFrmTrans, the article translation window, between Chinese and the interface's
// language.
#pragma once

#include "ArticleTranslation.h"
#include "HttpWebFetch.h"
#include "TextFileLoader.h"
#include "TextTranslator.h"

#include <QStringList>
#include <QWidget>

class Dialogs;
class LookupHost;
class ProgramContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// A top-most tool window of the bar. Closing it aborts a waiting request, drops queued speech,
// starts the bar's play again and emits Closed() once no translation is running any more, after
// which the bar deletes it.
class TFrmTrans : public QWidget {
    Q_OBJECT
public:
    TFrmTrans(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar);
    ~TFrmTrans() override;

    QLabel* SrcLabel = nullptr;
    QToolButton* ExchangeBtn = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* DestLabel = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* TransBtn = nullptr;
    QPushButton* SpeakBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool Busy() const { return article_.Busy(); }

    void TransBtnClick();
    void ExchangeBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void SpeakBtnClick();

signals:
    void Closed();
    // A translation has ended (its result shown or its failure reported).
    void Translated();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void ApplyTexts();
    void SetBusy(bool busy);
    void Warn(const QString& text);
    QString Text(const char* section, const char* key) const;

    LookupHost& host_;
    const ProgramContext& context_;
    Dialogs& dialogs_;
    HttpWebFetch fetch_;
    TranslatorChoice translator_;
    ArticleTranslation article_;
    TextFileLoader loader_{context_};
    QStringList encodings_;
    int openEncoding_ = FirstOpenEncodingIndex;
    int saveEncoding_ = FirstSaveEncodingIndex;
    bool pausedPlay_ = false;
    bool closing_ = false;
};
