// UnitUpgrade: the updater's window. It shows the run's log and progress and wires Upgrade and
// Close to the run; every decision about files and versions stays in UpdateRun.
#pragma once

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

class TFrmUpgrade : public QWidget {
    Q_OBJECT
public:
    TFrmUpgrade(ProgramContext& context, UpdateRun& run, Dialogs& dialogs, DesktopShell& shell,
                QWidget* parent = nullptr);

    // Controls, named for the tests.
    QPlainTextEdit* Log() const { return log_; }
    QLineEdit* UrlEdit() const { return urlEdit_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QPushButton* UpgradeBtn() const { return upgradeBtn_; }
    QPushButton* CloseBtn() const { return closeBtn_; }
    DoubleClickLabel* SiteLabel() const { return siteLabel_; }

signals:
    // The run succeeded and its final message was dismissed: the program ends.
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void UpgradeBtnClick();
    void OpenDownloadPage();
    void AppendLog(const QString& text);
    QString Text(const char* section, const char* key) const;

    ProgramContext& context_;
    UpdateRun& run_;
    Dialogs& dialogs_;
    DesktopShell& shell_;
    bool closeAfterRun_ = false; // OK in the close question during a run

    DoubleClickLabel* picture_ = nullptr;
    QGroupBox* infoBox_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QLabel* urlLabel_ = nullptr;
    QLineEdit* urlEdit_ = nullptr;
    DoubleClickLabel* siteLabel_ = nullptr;
    QPushButton* upgradeBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
