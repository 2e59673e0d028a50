// SPDX-License-Identifier: GPL-3.0-or-later
// TranslationWindow: wires the translation window's panes to ArticleTranslation.
#include "TranslationWindow.h"

#include "Dialogs.h"
#include "ProgramContext.h"

#include <QPushButton>
#include <QShortcut>

TranslationWindow::TranslationWindow(LookupHost& host, const ProgramContext& context,
                                     Dialogs& dialogs, QWidget* bar)
    : TwoPaneWindow(host, context, dialogs, bar,
                    {"FrmTrans", "TransBtn", "Translate", FirstOpenEncodingIndex,
                     FirstSaveEncodingIndex, false}),
      translator_(MakeTranslator(TranslatorSettings::Read(context), fetch_.Function(),
                                 ClientSettings::Keep)),
      article_(context, translator_.Translator.get(), translator_.Problem) {
    fetch_.SetLanguage(context);
    connect(&loader_, &TextFileLoader::Loaded, this,
            [this](const QString&, int encoding, const TextFileRead& read) {
                const ArticleTranslation::FileOutcome opened = article_.Opened(read, encoding);
                if (!opened.Ok)
                    Warn(opened.Error);
                else
                    SetSourceText(opened.Text);
            });
    CommandButton()->setText(QStringLiteral("Translate"));
    // Ctrl+Enter translates; a plain Enter is a line break in the boxes.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated,
            this, &TranslationWindow::Command);
    ApplyTexts();
}

TranslationWindow::~TranslationWindow() {
    fetch_.Abort();
}

// Each show reads the texts anew, starts Chinese to native and forgets the opened file.
void TranslationWindow::ApplyTexts() {
    ApplyPaneTexts("TransWin");
    article_.Show(Text("Translate", "Chinese"), Text("Translate", "Native"));
    ShowLabels();
}

void TranslationWindow::ShowLabels() {
    SetLabels(article_.SourceLabel(), article_.TargetLabel());
}

void TranslationWindow::showEvent(QShowEvent* event) {
    if (!article_.Busy())
        ApplyTexts();
    QWidget::showEvent(event);
}

void TranslationWindow::Command() {
    if (article_.Busy() || closing_)
        return;
    SetCommandsEnabled(false);
    const ArticleTranslation::Outcome outcome = article_.Translate(SourceText());
    SetCommandsEnabled(true);
    if (closing_) {
        emit Closed();
        return;
    }
    using Kind = ArticleTranslation::Outcome::Kind;
    switch (outcome.Status) {
    case Kind::Done:
        SetResultText(outcome.ResultText);
        break;
    case Kind::NotSetUp:
        Warn(outcome.Error.isEmpty()
                 ? Text("Translate", "Msg01")
                 : Text("Translate", "Msg01") + QStringLiteral("\n") + outcome.Error);
        break;
    case Kind::Failed:
        Warn(Text("Common", "ErrorMsg") + outcome.Error);
        break;
    case Kind::Busy:
        return;
    }
    emit Translated();
}

void TranslationWindow::Exchange() {
    article_.Exchange();
    ShowLabels();
}

// Read off this thread; the source pane is filled when the file has arrived.
void TranslationWindow::OpenFile(const QString& path, int encoding) {
    loader_.Load(path, encoding);
}

void TranslationWindow::SaveFile(const QString& path, int encoding) {
    const ArticleTranslation::FileOutcome saved = article_.Save(path, ResultText(), encoding);
    if (!saved.Ok)
        Warn(saved.Error);
    else if (saved.Lossy)
        Warn(Text("Translate", "Msg02"));
}

// The Chinese side in one piece.
std::optional<QString> TranslationWindow::SpeechText() const {
    return article_.SpeechText(SourceText(), ResultText());
}

void TranslationWindow::Warn(const QString& text) {
    dialogs_.Message(this, text, context_.WarnCaption, Dialogs::Icon::Warning);
    FocusSource();
}

// A waiting translation ends with the abort; the window goes once it has returned.
bool TranslationWindow::ReadyToClose() {
    closing_ = true;
    if (article_.Busy()) {
        fetch_.Abort();
        return false;
    }
    return true;
}
