// UnitConv: wires the conversion window's widgets to the conversion and file logic.
#include "UnitConv.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EncodedTextFile.h"
#include "ProgramContext.h"
#include "ScriptConversion.h"
#include "SpVoice.h"
#include "TextBoxFill.h"
#include "ToolLayouts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int EncodingCount = 10;

} // namespace

TFrmConv::TFrmConv(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar)
    : QWidget(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host), context_(context), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmConv"));
    connect(&loader_, &TextFileLoader::Loaded, this,
            [this](const QString&, int, const TextFileRead& read) {
                if (!read.Ok)
                    dialogs_.Message(this, read.Error, windowTitle(), Dialogs::Icon::Warning);
                else
                    FillTextBox(Memo1, read.Text);
            });
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (int i = 1; i <= EncodingCount; ++i)
        encodings_.append(
            context_.LangText(QStringLiteral("Encoding"), QStringLiteral("Encode%1").arg(i)));

    SrcLabel = new QLabel(this);
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    ExchangeBtn = new QToolButton(this);
    ExchangeBtn->setObjectName(QStringLiteral("ExchangeBtn"));
    ExchangeBtn->setFixedSize(23, 22);
    ExchangeBtn->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    OpenBtn = NamedButton(this, "OpenBtn");
    Memo1 = TextPane(this, "Memo1");
    DestLabel = new QLabel(this);
    DestLabel->setObjectName(QStringLiteral("DestLabel"));
    SaveBtn = NamedButton(this, "SaveBtn");
    Memo2 = TextPane(this, "Memo2");
    ConvBtn = NamedButton(this, "ConvBtn");
    ConvBtn->setText(QStringLiteral("Convert"));
    ConvBtn->setDefault(true);
    ConvBtn->setAutoDefault(true);
    SpeakBtn = NamedButton(this, "SpeakBtn");
    CloseBtn = NamedButton(this, "CloseBtn");
    SrcLabel->setBuddy(Memo1);
    Memo1->setFocus();
    DestLabel->setBuddy(Memo2);

    LayOutTwoPanes(this, {SrcLabel, ExchangeBtn, OpenBtn, Memo1, DestLabel, SaveBtn, Memo2, ConvBtn,
                          SpeakBtn, CloseBtn});

    connect(ConvBtn, &QPushButton::clicked, this, &TFrmConv::ConvBtnClick);
    connect(ExchangeBtn, &QToolButton::clicked, this, &TFrmConv::ExchangeBtnClick);
    connect(OpenBtn, &QPushButton::clicked, this, &TFrmConv::OpenBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TFrmConv::SaveBtnClick);
    connect(SpeakBtn, &QPushButton::clicked, this, &TFrmConv::SpeakBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    ApplyTexts();
}

QString TFrmConv::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

bool TFrmConv::ToTraditional() const {
    return ConvertsToTraditional(SrcLabel->text(), Text("Convert", "SimpChinese"));
}

// The texts come from the language file each time the window is shown; the direction in the
// labels survives that.
void TFrmConv::ApplyTexts() {
    const bool toTraditional = !textsSet_ || ToTraditional();
    textsSet_ = true;
    setWindowTitle(Text("Convert", "ConvWin"));
    CloseBtn->setText(Text("Common", "Close"));
    OpenBtn->setText(Text("Convert", "Open"));
    SaveBtn->setText(Text("Convert", "Save"));
    SpeakBtn->setText(Text("Convert", "Speak"));
    ExchangeBtn->setToolTip(Text("Convert", "ExHint"));
    const QString simplified = Text("Convert", "SimpChinese");
    const QString traditional = Text("Convert", "TradChinese");
    SrcLabel->setText(toTraditional ? simplified : traditional);
    DestLabel->setText(toTraditional ? traditional : simplified);
}

void TFrmConv::showEvent(QShowEvent* event) {
    ApplyTexts();
    QWidget::showEvent(event);
}

void TFrmConv::ConvBtnClick() {
    Memo2->setPlainText(ConvertScript(Memo1->toPlainText(), ToTraditional()));
}

void TFrmConv::ExchangeBtnClick() {
    const QString source = SrcLabel->text();
    SrcLabel->setText(DestLabel->text());
    DestLabel->setText(source);
}

void TFrmConv::OpenBtnClick() {
    const QString caption = Text("Convert", "Open");
    const Dialogs::EncodedFile chosen = dialogs_.OpenEncodedFile(
        this, caption, Text("Translate", "FileType"), encodings_, openEncoding_);
    raise();
    activateWindow();
    if (chosen.Path.isEmpty())
        return;
    openEncoding_ = chosen.Encoding;
    // Read off this thread; the text box is filled when the file has arrived.
    loader_.Load(chosen.Path, chosen.Encoding);
}

void TFrmConv::SaveBtnClick() {
    const QString caption = Text("Convert", "Save");
    const Dialogs::EncodedFile chosen = dialogs_.SaveEncodedFile(
        this, caption, Text("Translate", "FileType"), encodings_, saveEncoding_);
    raise();
    activateWindow();
    if (chosen.Path.isEmpty())
        return;
    saveEncoding_ = chosen.Encoding;
    QString error;
    if (!WriteEncodedTextFile(chosen.Path, TextBoxLines(Memo2->toPlainText()), chosen.Encoding,
                              &error))
        dialogs_.Message(this, error, windowTitle(), Dialogs::Icon::Warning);
}

void TFrmConv::SpeakBtnClick() {
    TSpVoice* voice = host_.BarVoice();
    const std::optional<QString> text =
        SimplifiedSpeechText(ToTraditional(), Memo1->toPlainText(), Memo2->toPlainText());
    if (!text || !voice)
        return;
    if (!pausedPlay_) {
        host_.PausePlay();
        pausedPlay_ = true;
    }
    voice->SpeakText(*text);
}

void TFrmConv::closeEvent(QCloseEvent* event) {
    if (TSpVoice* voice = host_.BarVoice())
        voice->RestartVoice();
    host_.ResumePlay();
    pausedPlay_ = false;
    QWidget::closeEvent(event);
    emit Closed();
}
