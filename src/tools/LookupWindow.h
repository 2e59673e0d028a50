// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindow: the dictionary lookup window: a word looked up in one source, its
// definition and example sentences shown, and Add or Replace into the vocabulary editor.
#pragma once

#include "CedictOffline.h"
#include "DictionaryLookup.h"
#include "HeldPlay.h"
#include "HttpWebFetch.h"
#include "LangTexts.h"
#include "TextTranslator.h"

#include <QStringList>
#include <QWidget>

#include <memory>

struct SearchFrame;
class Dialogs;
class EditorRows;
class LearnerPane;
class LookupHost;
class ProgramContext;
class QComboBox;
class QCompleter;
class QLabel;
class QLayout;
class QLineEdit;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTimer;

// A top-most tool window of the bar. With an editor (opened by the editor's More...) Add and
// Replace write into the editor's rows; without one they are hidden. Closing aborts a waiting
// request, drops queued speech, starts the bar's play again and emits Closed() once no lookup is
// running any more, after which the opener deletes it.
class LookupWindow : public QWidget, private LangTexts {
    Q_OBJECT
public:
    // editor: null when not opened by the editor; else it must outlive this window.
    LookupWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar,
                 EditorRows* editor = nullptr);
    ~LookupWindow() override;

    // After the window is shown: beside the editor's More... when the editor gives its place,
    // then the editor's word (or word, for any other opener) is looked up when it is not blank.
    void Start(const QString& word = QString());
    // Moves the window beside the search window's More... button, which opened it.
    void PlaceBeside(const SearchFrame& search);

    LookupSource Source() const;
    // The sentences Speak reads, from the last lookup.
    const QStringList& ExampleSentences() const { return sentences_; }
    bool Busy() const { return lookup_.Busy(); }
    // The strokes, parts, rank and sentences of the word looked up.
    LearnerPane* Learner() const { return learner_; }

    void LookupBtnClick();
    void AddBtnClick();
    void ReplaceBtnClick();
    void SpeakBtnClick();

signals:
    void Closed();
    // A lookup has ended and its answer is in the boxes.
    void LookedUp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The screen the window must stay on.
    QSize ScreenArea() const;
    // Beside the editor's More... button (LookupWindowPlace.cpp).
    void PlaceBesideEditor();
    void BuildWidgets();
    void LayOut();
    void Connect();
    void FillSources();
    void ApplyTexts();
    void SourceChosen(int index);
    void ShowNotSetUp(const QString& problem);
    void SetBusy(bool busy);
    void ShowAnimation(bool loading);
    void ShowResult(LookupResult result);
    void SpeakNext();
    // The learner's pane beside the window's own layout (LookupWindowLearner.cpp).
    void AttachLearner(QLayout* own);
    void SpeakSentence(const QString& sentence);
    void Info(const QString& text);
    void Warn(const QString& text);
    // The word for Add and Replace, written back without spaces; empty after Msg01.
    QString EntryWordOrComplain();
    // What Add or Replace writes: the checked word, the definition's pinyin (else the word's)
    // and its meanings; false (and the user told why) when there is nothing to write.
    bool EntryToWrite(bool replace, QString& word, QString& pinyin, QString& definition);
    // Typed pinyin: the words it reads as, offered under the word box, at most OfferedWords.
    void OfferWords(const QString& typed);
    static constexpr int OfferedWords = 12;

    LookupHost& host_;
    const ProgramContext& context_;
    Dialogs& dialogs_;
    EditorRows* editor_;
    HeldPlay heldPlay_;
    HttpWebFetch fetch_;
    CedictOffline offline_;
    TranslatorChoice translator_;
    DictionaryLookup lookup_;
    QStringList sentences_;
    QStringList speechQueue_;
    QTimer* speakTimer_ = nullptr;
    QMovie* movie_ = nullptr;
    QCompleter* completer_ = nullptr;
    QStandardItemModel* offered_ = nullptr;
    bool closing_ = false;
    LearnerPane* learner_ = nullptr;

    // Named as the tests and the language file know them.
    QLabel* wordLabel_ = nullptr;
    QLineEdit* wordBox_ = nullptr;
    QPushButton* lookupButton_ = nullptr;
    QComboBox* sourceBox_ = nullptr;
    QLabel* busyAnimation_ = nullptr;
    QPlainTextEdit* definitionText_ = nullptr;
    QPlainTextEdit* examplesText_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* speakButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
