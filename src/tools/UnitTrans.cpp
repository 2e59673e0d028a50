// UnitTrans: wires the translation window's panes to ArticleTranslation.
#include "UnitTrans.h"

#include "Dialogs.h"
#include "ProgramContext.h"

#include <QPushButton>
#include <QShortcut>

// Runs article translation between two text panes: the window supplies texts, labels and messages,
// while article_ keeps the direction and does the translating, opening and saving. article_ holds
// a plain pointer to the translator owned by translator_, which in turn fetches through fetch_, so
// both must be built before it and outlive it. Command waits inside Translate while the window can
// still receive events. ReadyToClose may therefore set closing_ during that wait, and Command then
// finishes the closing by emitting Closed.
TFrmTrans::TFrmTrans(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                     QWidget* bar)
    : TwoPaneWindow(host, context, dialogs, bar,
                    {"FrmTrans", "TransBtn", "Translate", FirstOpenEncodingIndex,
                     FirstSaveEncodingIndex, false}),
      translator_(MakeTranslator(TranslatorSettings::Read(context), fetch_.Function(),
                                 ClientSettings::Keep)),
      article_(context, translator_.Translator.get(), translator_.Problem) {
    CommandButton()->setText(QStringLiteral("Translate"));
    // Ctrl+Enter translates; a plain Enter is a line break in the boxes.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated,
            this, &TFrmTrans::Command);
    ApplyTexts();
}

TFrmTrans::~TFrmTrans() {
    fetch_.Abort();
}

// Each show reads the texts anew, starts Chinese to native and forgets the opened file.
void TFrmTrans::ApplyTexts() {
    // The labels are read from article_, so its Show must come before ShowLabels.
    ApplyPaneTexts("TransWin");
    article_.Show(Text("Translate", "Chinese"), Text("Translate", "Native"));
    ShowLabels();
}

void TFrmTrans::ShowLabels() {
    SetLabels(article_.SourceLabel(), article_.TargetLabel());
}

void TFrmTrans::showEvent(QShowEvent* event) {
    // Showing the window again during a translation must not reset the direction and labels that
    // the running request belongs to.
    if (!article_.Busy())
        ApplyTexts();
    QWidget::showEvent(event);
}

void TFrmTrans::Command() {
    // The shortcut is separate from the button, so disabling commands alone would not keep a
    // second Ctrl+Enter out.
    if (article_.Busy() || closing_)
        return;
    SetCommandsEnabled(false);
    const ArticleTranslation::Outcome outcome = article_.Translate(SourceText());
    SetCommandsEnabled(true);
    // ReadyToClose has already answered no to the close request, so Closed is what lets the window
    // go. The outcome is dropped and Translated is not emitted.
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
        // The general message stands alone, or is followed on a second line by the reason if there
        // is one.
        Warn(outcome.Error.isEmpty()
                 ? Text("Translate", "Msg01")
                 : Text("Translate", "Msg01") + QStringLiteral("\n") + outcome.Error);
        break;
    case Kind::Failed:
        Warn(Text("Common", "ErrorMsg") + outcome.Error);
        break;
    case Kind::Busy:
        // This call ended no translation, so it must not emit Translated as the other outcomes do.
        return;
    }
    emit Translated();
}

void TFrmTrans::Exchange() {
    article_.Exchange();
    ShowLabels();
}

void TFrmTrans::OpenFile(const QString& path, int encoding) {
    const ArticleTranslation::FileOutcome read = article_.Open(path, encoding);
    // On failure the source pane keeps its text.
    if (!read.Ok) {
        Warn(read.Error);
        return;
    }
    SetSourceText(read.Text);
}

void TFrmTrans::SaveFile(const QString& path, int encoding) {
    const ArticleTranslation::FileOutcome saved = article_.Save(path, ResultText(), encoding);
    // A lossy save still counts as Ok, so it gets its own warning and not the error text.
    if (!saved.Ok)
        Warn(saved.Error);
    else if (saved.Lossy)
        Warn(Text("Translate", "Msg02"));
}

// The Chinese side in one piece.
std::optional<QString> TFrmTrans::SpeechText() const {
    // Both panes are passed because the direction decides which of them holds Chinese.
    return article_.SpeechText(SourceText(), ResultText());
}

void TFrmTrans::Warn(const QString& text) {
    dialogs_.Message(this, text, context_.WarnCaption, Dialogs::Icon::Warning);
}

// A waiting translation ends with the abort; the window goes once it has returned.
bool TFrmTrans::ReadyToClose() {
    // Set before the abort, so that Command finds it when Translate returns. It is not cleared
    // here, and Command refuses to start again once it is set.
    closing_ = true;
    if (article_.Busy()) {
        fetch_.Abort();
        return false;
    }
    return true;
}
