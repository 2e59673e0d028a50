// SPDX-License-Identifier: GPL-3.0-or-later
// AboutBox: the about box: banner, name and version, Close; a double-click opens the home page.
#pragma once

#include "LangTexts.h"

#include <QDialog>

class DesktopShell;
class ProgramContext;
class QLabel;
class QPushButton;
class QTextBrowser;

class AboutBox : public QDialog, private LangTexts {
    Q_OBJECT
public:
    AboutBox(const ProgramContext& context, DesktopShell& shell, QWidget* bar);

    // Opens [Common] HomeLink with the desktop's handler.
    void OpenHomePage();
    // The credit lines of the shipped data sets, as the Sources list shows them.
    void FillSources();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr QSize UsualSize{386, 496};
    void LayOut();

    const ProgramContext& context_;
    DesktopShell& shell_;

    QLabel* logo_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* creditLabel_ = nullptr; // the French meanings' source
    QPushButton* closeButton_ = nullptr;
    QLabel* sourcesLabel_ = nullptr;
    QTextBrowser* sourcesList_ = nullptr;
};
