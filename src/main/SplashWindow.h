// SPDX-License-Identifier: GPL-3.0-or-later
// SplashWindow: the splash shown for two seconds at start-up.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // caption: product name, version and edition; onDoubleClick opens the home page.
    SplashWindow(const QString& caption, const QString& logoPath,
                 std::function<void()> onDoubleClick);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onDoubleClick_;
    QLabel* logo_ = nullptr;
    QLabel* productLabel_ = nullptr;
    QLabel* productShadow_ = nullptr;
};
