// SPDX-License-Identifier: GPL-3.0-or-later
// TwoPaneWindow: the panes, buttons, file dialogs and speech of the two-pane tool windows.
#include "TwoPaneWindow.h"

#include "TextBoxFill.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "WindowParts.h"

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

// A label and its buttons in a row above a pane.
QWidget* PaneWithHeader(QWidget* parent, QLabel* label, QWidget* middle, QPushButton* right,
                        QWidget* pane) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    if (middle)
        row->addWidget(middle);
    row->addStretch();
    row->addWidget(right);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(pane);
    return box;
}

// A vertical scroll bar always, and Tab moves on instead of typing a tab.
QPlainTextEdit* TextPane(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    // Leaves room for a header row drawn in a taller font (Japanese, Korean, a larger scale).
    memo->setMinimumHeight(150);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    return memo;
}
} // namespace

TwoPaneWindow::TwoPaneWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                             QWidget* bar, const Shape& shape)
    : QWidget(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LangTexts(context), host_(host), context_(context), dialogs_(dialogs),
      section_(shape.Section), openEncoding_(shape.OpenEncoding), saveEncoding_(shape.SaveEncoding),
      heldPlay_(host) {
    setObjectName(QLatin1String(shape.WindowName));
    for (int i = 1; i <= EncodingCount; ++i)
        encodings_.append(
            context_.LangText(QStringLiteral("Encoding"), QStringLiteral("Encode%1").arg(i)));
    BuildWidgets(shape);
    LayOut();
    source_->setFocus();

    connect(command_, &QPushButton::clicked, this, [this] { Command(); });
    connect(exchange_, &QToolButton::clicked, this, [this] { Exchange(); });
    connect(open_, &QPushButton::clicked, this, [this] { ChooseFile(false); });
    connect(save_, &QPushButton::clicked, this, [this] { ChooseFile(true); });
    connect(speak_, &QPushButton::clicked, this, &TwoPaneWindow::SpeakClick);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

void TwoPaneWindow::BuildWidgets(const Shape& shape) {
    sourceLabel_ = NamedLabel(this, "SrcLabel");
    exchange_ = new QToolButton(this);
    exchange_->setObjectName(QStringLiteral("ExchangeBtn"));
    exchange_->setFixedSize(23, 22);
    exchange_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    open_ = NamedButton(this, "OpenBtn");
    source_ = TextPane(this, "Memo1");
    targetLabel_ = NamedLabel(this, "DestLabel");
    save_ = NamedButton(this, "SaveBtn");
    target_ = TextPane(this, "Memo2");
    command_ = NamedButton(this, shape.CommandName);
    command_->setDefault(true);
    command_->setAutoDefault(shape.CommandAutoDefault);
    speak_ = NamedButton(this, "SpeakBtn");
    close_ = NamedButton(this, "CloseBtn");
    sourceLabel_->setBuddy(source_);
    targetLabel_->setBuddy(target_);
}

// Fixed at 628 x 520, the panes sharing a splitter; the tab order is source, command, result,
// Speak, Save, Open, Exchange, Close.
void TwoPaneWindow::LayOut() {
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(PaneWithHeader(this, sourceLabel_, exchange_, open_, source_));
    splitter->addWidget(PaneWithHeader(this, targetLabel_, nullptr, save_, target_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(ButtonRow({}, {command_, speak_, close_}));
    // Larger where a language's texts need more room, so that nothing is cut off.
    FitToTexts(*this, QSize(628, 520));
    SetTabOrder({source_, command_, target_, speak_, save_, open_, exchange_, close_});
}

void TwoPaneWindow::ApplyPaneTexts(const char* titleKey) {
    setWindowTitle(Text(section_, titleKey));
    close_->setText(Text("Common", "Close"));
    open_->setText(Text(section_, "Open"));
    save_->setText(Text(section_, "Save"));
    speak_->setText(Text(section_, "Speak"));
    exchange_->setToolTip(Text(section_, "ExHint"));
}

void TwoPaneWindow::SetLabels(const QString& source, const QString& target) {
    sourceLabel_->setText(source);
    targetLabel_->setText(target);
}

QString TwoPaneWindow::SourceText() const {
    return source_->toPlainText();
}

void TwoPaneWindow::FocusSource() {
    source_->setFocus();
}

void TwoPaneWindow::SetSourceText(const QString& text) {
    // A file of megabytes goes in piece by piece, so the window keeps answering.
    FillTextBox(source_, text);
}

QString TwoPaneWindow::ResultText() const {
    return target_->toPlainText();
}

void TwoPaneWindow::SetResultText(const QString& text) {
    target_->setPlainText(text);
}

void TwoPaneWindow::SetCommandsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{command_, exchange_, open_, save_, speak_})
        w->setEnabled(enabled);
}

// The file dialogs start in the encoding chosen the last time; the window comes back to the
// front when they close.
void TwoPaneWindow::ChooseFile(bool save) {
    int& encoding = save ? saveEncoding_ : openEncoding_;
    const QString caption = Text(section_, save ? "Save" : "Open");
    const QString filter = Text("Translate", "FileType");
    const Dialogs::EncodedFile chosen =
        save ? dialogs_.SaveEncodedFile(this, caption, filter, encodings_, encoding)
             : dialogs_.OpenEncodedFile(this, caption, filter, encodings_, encoding);
    raise();
    activateWindow();
    if (chosen.Path.isEmpty())
        return;
    encoding = chosen.Encoding;
    if (save)
        SaveFile(chosen.Path, chosen.Encoding);
    else
        OpenFile(chosen.Path, chosen.Encoding);
}

// The play stays stopped from the first Speak until the window closes.
void TwoPaneWindow::SpeakClick() {
    Voice* voice = host_.SharedVoice();
    const std::optional<QString> text = SpeechText();
    if (!text || !voice)
        return;
    heldPlay_.Hold();
    voice->SpeakText(*text);
}

void TwoPaneWindow::closeEvent(QCloseEvent* event) {
    heldPlay_.Release();
    QWidget::closeEvent(event);
    if (ReadyToClose())
        emit Closed();
}
