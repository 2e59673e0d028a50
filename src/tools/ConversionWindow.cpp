// SPDX-License-Identifier: GPL-3.0-or-later
// ConversionWindow: wires the conversion window's panes to the conversion and file logic.
#include "ConversionWindow.h"

#include "Dialogs.h"
#include "EncodedTextFile.h"

#include <QPushButton>

ConversionWindow::ConversionWindow(LookupHost& host, const ProgramContext& context,
                                   Dialogs& dialogs, QWidget* bar)
    : TwoPaneWindow(host, context, dialogs, bar, {"FrmConv", "ConvBtn", "Convert", 0, 0, true}) {
    connect(&loader_, &TextFileLoader::Loaded, this,
            [this](const QString&, int, const TextFileRead& read) {
                if (!read.Ok) {
                    dialogs_.Message(this, read.Error, windowTitle(), Dialogs::Icon::Warning);
                    FocusSource();
                } else
                    SetSourceText(read.Text);
            });
    CommandButton()->setText(QStringLiteral("Convert"));
    ApplyTexts();
}

// The texts come from the language file each time the window is shown; the direction
// survives that.
void ConversionWindow::ApplyTexts() {
    ApplyPaneTexts("ConvWin");
    const QString simplified = Text("Convert", "SimpChinese");
    const QString traditional = Text("Convert", "TradChinese");
    SetLabels(direction_.SourceLabel(simplified, traditional),
              direction_.TargetLabel(simplified, traditional));
}

void ConversionWindow::showEvent(QShowEvent* event) {
    ApplyTexts();
    QWidget::showEvent(event);
}

void ConversionWindow::Command() {
    SetResultText(ConvertScript(SourceText(), ToTraditional()));
}

void ConversionWindow::Exchange() {
    direction_.Exchange();
    ApplyTexts();
}

// Read off this thread; the source pane is filled when the file has arrived.
void ConversionWindow::OpenFile(const QString& path, int encoding) {
    loader_.Load(path, encoding);
}

void ConversionWindow::SaveFile(const QString& path, int encoding) {
    QString error;
    if (!WriteEncodedTextFile(path, TextBoxLines(ResultText()), encoding, &error))
        dialogs_.Message(this, error, windowTitle(), Dialogs::Icon::Warning);
}

std::optional<QString> ConversionWindow::SpeechText() const {
    return SimplifiedSpeechText(ToTraditional(), SourceText(), ResultText());
}
