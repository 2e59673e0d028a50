// SPDX-License-Identifier: GPL-3.0-or-later
// UpdaterWindow: the updater's window. It shows the run's log and progress and wires Upgrade and
// Close to the run; every decision about files and versions stays in UpdateRun.
#pragma once

#include "LangTexts.h"

#include <QLabel>
#include <QWidget>

class DesktopShell;
class Dialogs;
class ProgramContext;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class UpdateRun;

// A label that reports double-clicks (the picture and the download-page link).
class DoubleClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class UpdaterWindow : public QWidget, private LangTexts {
    Q_OBJECT
public:
    UpdaterWindow(ProgramContext& context, UpdateRun& run, Dialogs& dialogs, DesktopShell& shell,
                  QWidget* parent = nullptr);

signals:
    // The run succeeded and its final message was dismissed: the program ends.
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void LayOut();
    void ConnectKeys();
    void ConnectRun();
    void ShowProgress(qint64 received, qint64 total);
    void FormShow();
    void UpgradeBtnClick();
    void OpenDownloadPage();
    void AppendLog(const QString& text);

    ProgramContext& context_;
    UpdateRun& run_;
    Dialogs& dialogs_;
    DesktopShell& shell_;
    bool closeAfterRun_ = false; // OK in the close question during a run

    // Named for the tests: Image1, Memo1 (the log), UrlEdit, SiteLabel, UpgradeBtn, CloseBtn,
    // ProgressBar1.
    DoubleClickLabel* picture_ = nullptr;
    QGroupBox* infoBox_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QLabel* urlLabel_ = nullptr;
    QLineEdit* urlBox_ = nullptr;
    DoubleClickLabel* siteLabel_ = nullptr;
    QPushButton* upgradeButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
