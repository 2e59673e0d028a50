// SPDX-License-Identifier: GPL-3.0-or-later
// UpdaterWindow: layout, texts from the language file, and the wiring of Upgrade and Close.
#include "UpdaterWindow.h"

#include "DesktopShell.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "Settings.h"
#include "TextTools.h"
#include "UpdateEntries.h"
#include "UpdateRun.h"

#include "WindowParts.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <climits>

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

UpdaterWindow::UpdaterWindow(ProgramContext& context, UpdateRun& run, Dialogs& dialogs,
                             DesktopShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      LangTexts(context), context_(context), run_(run), dialogs_(dialogs), shell_(shell) {
    setObjectName(QStringLiteral("FrmUpgrade"));
    resize(512, 296);
    BuildWidgets();
    LayOut();
    ConnectKeys();
    ConnectRun();
}

void UpdaterWindow::BuildWidgets() {
    picture_ = new DoubleClickLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedWidth(120);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setCursor(Qt::PointingHandCursor);
    const QPixmap logo(context_.ProgramFolder() + QStringLiteral("img/lingtide-64.png"));
    if (!logo.isNull())
        picture_->setPixmap(logo);

    // The log and the address field share the tool-tip colours (light yellow by default).
    QPalette tipColours = palette();
    tipColours.setColor(QPalette::Base, tipColours.color(QPalette::ToolTipBase));
    tipColours.setColor(QPalette::Text, tipColours.color(QPalette::ToolTipText));

    infoBox_ = new QGroupBox(this);
    log_ = new QPlainTextEdit(infoBox_);
    log_->setObjectName(QStringLiteral("Memo1"));
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setPalette(tipColours);
    auto* infoLayout = new QVBoxLayout(infoBox_);
    infoLayout->addWidget(log_);

    urlLabel_ = new QLabel(this);
    urlBox_ = new QLineEdit(this);
    urlBox_->setObjectName(QStringLiteral("UrlEdit"));
    urlBox_->setReadOnly(true);
    urlBox_->setPalette(tipColours);
    urlLabel_->setBuddy(urlBox_);

    siteLabel_ = new DoubleClickLabel(this);
    siteLabel_->setObjectName(QStringLiteral("SiteLabel"));
    siteLabel_->setCursor(Qt::PointingHandCursor);
    siteLabel_->setStyleSheet(QStringLiteral("color: navy; text-decoration: underline;"));

    upgradeButton_ = NamedButton(this, "UpgradeBtn");
    upgradeButton_->setDefault(true);
    closeButton_ = NamedButton(this, "CloseBtn");

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
}

void UpdaterWindow::LayOut() {
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(urlLabel_);
    urlRow->addWidget(urlBox_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(infoBox_, 1);
    right->addLayout(urlRow);
    right->addLayout(ButtonRow({siteLabel_}, {upgradeButton_, closeButton_}));
    right->addWidget(progress_);
    auto* whole = new QHBoxLayout(this);
    whole->addWidget(picture_);
    whole->addLayout(right, 1);

    SetTabOrder({upgradeButton_, closeButton_, urlBox_, log_});
    upgradeButton_->setFocus();
}

void UpdaterWindow::ConnectKeys() {
    connect(upgradeButton_, &QPushButton::clicked, this, &UpdaterWindow::UpgradeBtnClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Enter presses Upgrade wherever the focus is (a QWidget has no default button of its own).
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (closeButton_->hasFocus())
                close();
            else
                UpgradeBtnClick();
        });
    }
    connect(picture_, &DoubleClickLabel::DoubleClicked, this, &UpdaterWindow::OpenDownloadPage);
    connect(siteLabel_, &DoubleClickLabel::DoubleClicked, this, &UpdaterWindow::OpenDownloadPage);
}

void UpdaterWindow::ConnectRun() {
    connect(&run_, &UpdateRun::LogCleared, log_, &QPlainTextEdit::clear);
    connect(&run_, &UpdateRun::Logged, this, &UpdaterWindow::AppendLog);
    connect(&run_, &UpdateRun::Progress, this, &UpdaterWindow::ShowProgress);
}

// The bar counts in KiB so that files beyond 2 GiB still fit its int range.
void UpdaterWindow::ShowProgress(qint64 received, qint64 total) {
    const auto kib = [](qint64 bytes) { return int(qMin<qint64>(bytes / 1024, INT_MAX)); };
    if (total < 0) {
        progress_->setRange(0, 0); // length not announced: a busy bar
        return;
    }
    progress_->setRange(0, qMax(1, kib(total)));
    progress_->setValue(kib(qMin(received, total)));
}

void UpdaterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void UpdaterWindow::FormShow() {
    setWindowTitle(Text("Upgrade", "UpdWin"));
    infoBox_->setTitle(Text("Upgrade", "Info"));
    urlLabel_->setText(Text("Upgrade", "Url"));
    siteLabel_->setText(Text("Upgrade", "Site"));
    upgradeButton_->setText(Text("Upgrade", "Upgrade"));
    closeButton_->setText(Text("Common", "Close"));
    urlBox_->setText(run_.UpdateFolderUrl());
    if (const std::optional<QString> version = FirstRunVersionRecord(
            Text("Common", "UpdLink"), ReadSettingText(context_, Settings::Version)))
        WriteSetting(context_, Settings::Version, *version);
}

void UpdaterWindow::OpenDownloadPage() {
    const QString link = Trimmed(Text("Common", "DownLink"));
    if (link.isEmpty() || !shell_.Open(link))
        dialogs_.Message(this,
                         Text("Common", "ErrorMsg") +
                             (link.isEmpty() ? QStringLiteral("no download page is set.")
                                             : QStringLiteral("%1 could not be opened.").arg(link)),
                         context_.WarnCaption, Dialogs::Icon::Warning);
}

void UpdaterWindow::AppendLog(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    log_->appendPlainText(lines);
}

void UpdaterWindow::UpgradeBtnClick() {
    if (run_.State() == UpdateRun::UpdateState::Updating)
        return; // a run is in progress; the transfer keeps events flowing
    closeAfterRun_ = false;
    progress_->setRange(0, 100);
    progress_->setValue(0);
    const UpdateRun::Outcome outcome = run_.Upgrade();
    if (closeAfterRun_) { // OK in the close question: the run has put back what it replaced
        close();
        return;
    }
    if (outcome == UpdateRun::Outcome::Updated) {
        dialogs_.Message(this, Text("Upgrade", "Msg14"), context_.InfoCaption,
                         Dialogs::Icon::Information);
        emit Finished();
    }
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    if (run_.State() != UpdateRun::UpdateState::Updating) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeAfterRun_)
        return; // already breaking off
    // Cancel keeps the window open and leaves the run untouched.
    if (dialogs_.OkCancel(this, Text("Upgrade", "Msg15"), context_.WarnCaption,
                          Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
        return;
    if (run_.State() !=
        UpdateRun::UpdateState::Updating) { // the run ended while the question was open
        event->accept();
        return;
    }
    // The transfer fails, the run puts back what it replaced, and Upgrade closes the window.
    closeAfterRun_ = true;
    run_.Abort();
}
