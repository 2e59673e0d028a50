// UnitConv: wires the conversion window's panes to the conversion and file logic.
#include "UnitConv.h"

#include "Dialogs.h"
#include "EncodedTextFile.h"

#include <QPushButton>

TFrmConv::TFrmConv(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar)
    : TwoPaneWindow(host, context, dialogs, bar, {"FrmConv", "ConvBtn", "Convert", 0, 0, true}) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    CommandButton()->setText(QStringLiteral("Convert"));
    ApplyTexts();
}

// The texts come from the language file each time the window is shown; the direction
// survives that.
void TFrmConv::ApplyTexts() {
    ApplyPaneTexts("ConvWin");
    const QString simplified = Text("Convert", "SimpChinese");
    const QString traditional = Text("Convert", "TradChinese");
    SetLabels(direction_.SourceLabel(simplified, traditional),
              direction_.TargetLabel(simplified, traditional));
}

void TFrmConv::showEvent(QShowEvent* event) {
    ApplyTexts();
    QWidget::showEvent(event);
}

void TFrmConv::Command() {
    SetResultText(ConvertScript(SourceText(), ToTraditional()));
}

void TFrmConv::Exchange() {
    direction_.Exchange();
    ApplyTexts();
}

void TFrmConv::OpenFile(const QString& path, int encoding) {
    const TextFileRead read = ReadEncodedTextFile(path, encoding);
    if (!read.Ok) {
        dialogs_.Message(this, read.Error, windowTitle(), Dialogs::Icon::Warning);
        return;
    }
    SetSourceText(read.Text);
}

void TFrmConv::SaveFile(const QString& path, int encoding) {
    QString error;
    if (!WriteEncodedTextFile(path, TextBoxLines(ResultText()), encoding, &error))
        dialogs_.Message(this, error, windowTitle(), Dialogs::Icon::Warning);
}

std::optional<QString> TFrmConv::SpeechText() const {
    return SimplifiedSpeechText(ToTraditional(), SourceText(), ResultText());
}
