// UnitTrans: wires the translation window's widgets to ArticleTranslation.
#include "UnitTrans.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "SpVoice.h"
#include "TextBoxFill.h"
#include "ToolLayouts.h"

#include <QCloseEvent>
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

TFrmTrans::TFrmTrans(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                     QWidget* bar)
    : QWidget(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host), context_(context), dialogs_(dialogs),
      translator_(MakeTranslator(TranslatorSettings::Read(context), fetch_.Function(),
                                 ClientSettings::Keep)),
      article_(context, translator_.Translator.get(), translator_.Problem) {
    setObjectName(QStringLiteral("FrmTrans"));
    fetch_.SetLanguage(context);
    connect(&loader_, &TextFileLoader::Loaded, this,
            [this](const QString&, int encoding, const TextFileRead& read) {
                const ArticleTranslation::FileOutcome opened = article_.Opened(read, encoding);
                if (!opened.Ok)
                    Warn(opened.Error);
                else
                    FillTextBox(Memo1, opened.Text);
            });
    for (int i = 1; i <= EncodingCount; ++i)
        encodings_.append(
            context_.LangText(QStringLiteral("Encoding"), QStringLiteral("Encode%1").arg(i)));
    BuildWidgets();
    ApplyTexts();
}

TFrmTrans::~TFrmTrans() {
    fetch_.Abort();
}

void TFrmTrans::BuildWidgets() {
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
    TransBtn = NamedButton(this, "TransBtn");
    TransBtn->setText(QStringLiteral("Translate"));
    TransBtn->setDefault(true);
    SpeakBtn = NamedButton(this, "SpeakBtn");
    CloseBtn = NamedButton(this, "CloseBtn");
    SrcLabel->setBuddy(Memo1);
    DestLabel->setBuddy(Memo2);

    LayOutTwoPanes(this, {SrcLabel, ExchangeBtn, OpenBtn, Memo1, DestLabel, SaveBtn, Memo2,
                          TransBtn, SpeakBtn, CloseBtn});
    Memo1->setFocus();

    connect(TransBtn, &QPushButton::clicked, this, &TFrmTrans::TransBtnClick);
    connect(ExchangeBtn, &QToolButton::clicked, this, &TFrmTrans::ExchangeBtnClick);
    connect(OpenBtn, &QPushButton::clicked, this, &TFrmTrans::OpenBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TFrmTrans::SaveBtnClick);
    connect(SpeakBtn, &QPushButton::clicked, this, &TFrmTrans::SpeakBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+Enter translates; a plain Enter is a line break in the boxes.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated,
            this, &TFrmTrans::TransBtnClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

QString TFrmTrans::Text(const char* section, const char* key) const {
    return context_.LangText(QLatin1String(section), QLatin1String(key));
}

// Each show reads the texts anew, starts Chinese to native and forgets the opened file.
void TFrmTrans::ApplyTexts() {
    setWindowTitle(Text("Translate", "TransWin"));
    CloseBtn->setText(Text("Common", "Close"));
    OpenBtn->setText(Text("Translate", "Open"));
    SaveBtn->setText(Text("Translate", "Save"));
    SpeakBtn->setText(Text("Translate", "Speak"));
    ExchangeBtn->setToolTip(Text("Translate", "ExHint"));
    article_.Show(Text("Translate", "Chinese"), Text("Translate", "Native"));
    SrcLabel->setText(article_.SourceLabel());
    DestLabel->setText(article_.TargetLabel());
}

void TFrmTrans::showEvent(QShowEvent* event) {
    if (!article_.Busy())
        ApplyTexts();
    QWidget::showEvent(event);
}

void TFrmTrans::SetBusy(bool busy) {
    for (QWidget* w : {static_cast<QWidget*>(TransBtn), static_cast<QWidget*>(ExchangeBtn),
                       static_cast<QWidget*>(OpenBtn), static_cast<QWidget*>(SaveBtn),
                       static_cast<QWidget*>(SpeakBtn)})
        w->setEnabled(!busy);
}

void TFrmTrans::TransBtnClick() {
    if (article_.Busy() || closing_)
        return;
    SetBusy(true);
    const ArticleTranslation::Outcome outcome = article_.Translate(Memo1->toPlainText());
    SetBusy(false);
    if (closing_) {
        emit Closed();
        return;
    }
    using Kind = ArticleTranslation::Outcome::Kind;
    switch (outcome.Status) {
    case Kind::Done:
        Memo2->setPlainText(outcome.ResultText);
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

void TFrmTrans::ExchangeBtnClick() {
    article_.Exchange();
    SrcLabel->setText(article_.SourceLabel());
    DestLabel->setText(article_.TargetLabel());
}

void TFrmTrans::OpenBtnClick() {
    const Dialogs::EncodedFile chosen = dialogs_.OpenEncodedFile(
        this, Text("Translate", "Open"), Text("Translate", "FileType"), encodings_, openEncoding_);
    raise();
    activateWindow();
    if (chosen.Path.isEmpty())
        return;
    openEncoding_ = chosen.Encoding;
    // Read off this thread; the text box is filled when the file has arrived.
    loader_.Load(chosen.Path, chosen.Encoding);
}

void TFrmTrans::SaveBtnClick() {
    const Dialogs::EncodedFile chosen = dialogs_.SaveEncodedFile(
        this, Text("Translate", "Save"), Text("Translate", "FileType"), encodings_, saveEncoding_);
    raise();
    activateWindow();
    if (chosen.Path.isEmpty())
        return;
    saveEncoding_ = chosen.Encoding;
    const ArticleTranslation::FileOutcome saved =
        article_.Save(chosen.Path, Memo2->toPlainText(), chosen.Encoding);
    if (!saved.Ok)
        Warn(saved.Error);
    else if (saved.Lossy)
        Warn(Text("Translate", "Msg02"));
}

// The Chinese side in one piece; the play stays stopped until the window closes.
void TFrmTrans::SpeakBtnClick() {
    TSpVoice* voice = host_.BarVoice();
    const std::optional<QString> text =
        article_.SpeechText(Memo1->toPlainText(), Memo2->toPlainText());
    if (!text || !voice)
        return;
    if (!pausedPlay_) {
        host_.PausePlay();
        pausedPlay_ = true;
    }
    voice->SpeakText(*text);
}

void TFrmTrans::Warn(const QString& text) {
    dialogs_.Message(this, text, context_.WarnCaption, Dialogs::Icon::Warning);
}

void TFrmTrans::closeEvent(QCloseEvent* event) {
    if (TSpVoice* voice = host_.BarVoice())
        voice->RestartVoice();
    host_.ResumePlay();
    pausedPlay_ = false;
    QWidget::closeEvent(event);
    closing_ = true;
    // A waiting translation ends with the abort; the window goes once it has returned.
    if (article_.Busy()) {
        fetch_.Abort();
        return;
    }
    emit Closed();
}
