// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenCanvas: the surface the bar draws its words on in Desktop display.
#pragma once

#include "DesktopDrawing.h"
#include "DesktopLayout.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class ProgramContext;

// A frameless, top-most window over the whole desktop area that lets all input pass through.
// It is shaped to the drawn text with a mask, so the desktop stays visible around the letters
// with or without a compositor. It needs an X server; elsewhere it draws nothing and says why
// once.
class ScreenCanvas : public DesktopDrawing {
public:
    // placement: where the words go and their colour; it outlives the canvas.
    ScreenCanvas(const ProgramContext& context, const DesktopPlacement& placement);
    ~ScreenCanvas() override;
    ScreenCanvas(const ScreenCanvas&) = delete;
    ScreenCanvas& operator=(const ScreenCanvas&) = delete;

    void DrawDesktopWord(const DesktopText& text) override;
    void DrawDesktopExplanation() override;
    void RefreshDesktop() override;
    QString TakeUnavailableNotice() override;

    // Why nothing can be drawn here; empty on an X server.
    static QString Unavailable();

private:
    void Show(const QList<DesktopItem>& items);

    const ProgramContext& context_;
    const DesktopPlacement& placement_;
    QPointer<QWidget> overlay_;
    QList<DesktopItem> shown_;
    QList<DesktopItem> later_;
    bool noticeGiven_ = false;
};

// The text of the items in colour 0x00BBGGRR with a 1-pixel dark-blue outline, on a
// transparent image covering area; the fonts are the language file's. Without antialiasing,
// so every pixel either belongs to the text or not.
QImage PaintDesktopItems(const QList<DesktopItem>& items, const QRect& area, int colour,
                         const QString& chineseFont, const QString& nativeFont);
// The font of an item: word ChineseFont 58 pt bold, pinyin 35 pt bold, explanation NativeFont 32.
QFont DesktopItemFont(DesktopFont font, const QString& chineseFont, const QString& nativeFont);
