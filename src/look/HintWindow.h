// SPDX-License-Identifier: GPL-3.0-or-later
// HintWindow: the program's tool tips, drawn in the language's Chinese font at 24 points.
#pragma once

#include <QFont>
#include <QObject>

class QWidget;

// Installed once on the application by the bar. A control marked with KeepStandardHint shows
// the platform's ordinary tool tip instead.
class HintWindow : public QObject {
    Q_OBJECT
public:
    HintWindow(const QString& chineseFont, QObject* parent = nullptr);
    ~HintWindow() override;

    QFont HintFont() const { return hintFont_; }
    // The font a tool tip of widget is drawn in.
    QFont FontFor(const QWidget* widget) const;

    static void KeepStandardHint(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont hintFont_;
    QFont standardFont_;
};
