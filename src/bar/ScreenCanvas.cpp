// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenCanvas: the Desktop display's overlay.
#include "ScreenCanvas.h"

#include "ProgramContext.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>

namespace {

// Turns word items into an outlined image and shows it in a borderless window cut to the letters.
// DrawDesktopWord has the items laid out, draws the first batch and stores the rest in later_;
// DrawDesktopExplanation adds that rest to what is in shown_ and draws both; RefreshDesktop drops
// both lists and hides the window. Each drawing passes through Show, which paints a new image with
// PaintDesktopItems and hands it to the Overlay. Item positions are desktop coordinates until the
// painter and the overlay shift them.
QColor OutlineBlue() {
    return QColor(0, 0, 160);
}

QColor FromColourNumber(int colour) {
    return QColor(DesktopColourRed(colour), DesktopColourGreen(colour), DesktopColourBlue(colour));
}

// The virtual geometry spans all monitors of the desktop, so its left or top can be negative.
// Without a screen the rectangle is empty.
QRect DesktopArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// The window that shows the image; its mask is the image's drawn pixels.
class Overlay : public QWidget {
public:
    Overlay()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::Tool) {
        setObjectName(QStringLiteral("DesktopOverlay"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // False when the image has nothing drawn: an empty mask would uncover the whole window.
    bool SetImage(const QImage& image, const QPoint& offset) {
        // The one-bit alpha mask becomes a region in image coordinates. The test comes before the
        // members change, so a refused image leaves the previous one and its mask in place.
        const QRegion region(QBitmap::fromImage(image.createAlphaMask()));
        if (region.isEmpty())
            return false;
        image_ = image;
        offset_ = offset;
        // The mask is in window coordinates, so it needs the same offset that paintEvent draws the
        // image at; otherwise the letters would be cut in the wrong place.
        setMask(region.translated(offset));
        update();
        return true;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(offset_, image_);
    }

private:
    QImage image_;
    QPoint offset_;
};

void AddText(QPainterPath& path, qreal x, qreal y, const QFont& font, const QString& text) {
    path.addText(x, y, font, text);
}

} // namespace

QFont DesktopItemFont(DesktopFont font, const QString& chineseFont, const QString& nativeFont) {
    QFont result;
    switch (font) {
    case DesktopFont::Word:
        result = QFont(chineseFont, 58, QFont::Bold);
        break;
    case DesktopFont::Pinyin:
        result = QFont(chineseFont, 35, QFont::Bold);
        break;
    case DesktopFont::Explanation:
        result = QFont(nativeFont, 32);
        break;
    }
    // The window mask knows only shown or hidden, so glyph edges must not be partly transparent.
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

QImage PaintDesktopItems(const QList<DesktopItem>& items, const QRect& area, int colour,
                         const QString& chineseFont, const QString& nativeFont) {
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Items carry desktop coordinates, the image starts at the area's corner: with area at (100,
    // 50), an item at (120, 50) lands on pixel (20, 0).
    painter.translate(-area.topLeft());
    for (const DesktopItem& item : items) {
        const QFont font = DesktopItemFont(item.Font, chineseFont, nativeFont);
        const QFontMetrics metrics(font);
        QPainterPath path;
        // Saved for each item, so that the clip of a wrapped item does not cut the next one.
        painter.save();
        if (item.Wrapped) {
            // Lines break between words inside the box; what does not fit is cut off.
            const QRect box(QPoint(item.X, item.Y), QPoint(item.Right - 1, item.Bottom - 1));
            painter.setClipRect(box);
            QTextLayout layout(item.Text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            qreal top = 0;
            while (true) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(box.width());
                line.setPosition(QPointF(0, top));
                // addText wants the baseline, hence the ascent: with Y 100, top 0 and ascent 30
                // the line is written at 130. Trimming removes the space left at a line break.
                AddText(path, item.X + line.x(), item.Y + top + line.ascent(), font,
                        item.Text.mid(line.textStart(), line.textLength()).trimmed());
                top += line.height();
                if (item.Y + top > item.Bottom)
                    break;
            }
            layout.endLayout();
        } else {
            AddText(path, item.X, item.Y + metrics.ascent(), font, item.Text);
        }
        // Filled first, so the outline stays visible on top of the fill.
        painter.fillPath(path, FromColourNumber(colour));
        painter.strokePath(path, QPen(OutlineBlue(), 1));
        painter.restore();
    }
    return image;
}

ScreenCanvas::ScreenCanvas(const ProgramContext& context, const DesktopPlacement& placement)
    : context_(context), placement_(placement) {}

// The overlay has no parent to delete it. The QPointer is null if it was never created or is
// already gone, and deleting null does nothing.
ScreenCanvas::~ScreenCanvas() {
    delete overlay_.data();
}

QString ScreenCanvas::Unavailable() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return {};
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("Desktop display needs an X server: this Wayland session does not "
                              "let a program write over the desktop, so no words are drawn.");
    return QStringLiteral("Desktop display needs an X server, and there is none here (display "
                          "system \"%1\"), so no words are drawn.")
        .arg(platform);
}

// The flag is set only when a reason is handed out; later calls then return an empty string.
QString ScreenCanvas::TakeUnavailableNotice() {
    if (noticeGiven_)
        return {};
    const QString reason = Unavailable();
    if (!reason.isEmpty())
        noticeGiven_ = true;
    return reason;
}

void ScreenCanvas::DrawDesktopWord(const DesktopText& text) {
    if (!Unavailable().isEmpty())
        return;
    const QRect desktop = DesktopArea();
    const QString nativeFont =
        context_.LangText(QStringLiteral("Common"), QStringLiteral("NativeFont"));
    DesktopWordInput input;
    // Lead is what shows first. When it is not the Chinese word, the two texts swap roles and
    // Exchange tells the layout so.
    input.Word = text.LeadIsChinese ? text.Lead : text.Follow;
    input.Explanation = text.LeadIsChinese ? text.Follow : text.Lead;
    input.Pinyin = text.Pinyin;
    input.Exchange = !text.LeadIsChinese;
    input.Delay = !text.FollowNow;
    input.XPos = placement_.XPos;
    input.YPos = placement_.YPos;
    input.ScreenWidth = context_.ScreenWidth;
    // QRect::right() is the last pixel inside, so one is added for an exclusive edge: a desktop
    // from 0 to 1919 gives 1920.
    input.DesktopRight = desktop.right() + 1;
    // Measured in the font the explanation is later painted in, so that layout and drawing agree.
    // That font ignores the Chinese family, which may stay empty here.
    const QFontMetrics metrics(DesktopItemFont(DesktopFont::Explanation, {}, nativeFont));
    const ExplanationMetrics measured{metrics.horizontalAdvance(input.Explanation),
                                      metrics.boundingRect(QStringLiteral("Aj")).height()};
    const DesktopWordLayout layout = LayOutDesktopWord(input, measured);
    later_ = layout.Later;
    Show(layout.Now);
}

void ScreenCanvas::DrawDesktopExplanation() {
    // Nothing is added when no part is waiting or the word is no longer on the desktop.
    if (later_.isEmpty() || !overlay_ || !overlay_->isVisible())
        return;
    // The new image replaces the old one, so the items already shown are painted again. Clearing
    // later_ makes a second call do nothing.
    QList<DesktopItem> items = shown_ + later_;
    later_.clear();
    Show(items);
}

void ScreenCanvas::RefreshDesktop() {
    later_.clear();
    shown_.clear();
    if (overlay_)
        overlay_->hide();
}

void ScreenCanvas::Show(const QList<DesktopItem>& items) {
    shown_ = items;
    const QRect desktop = DesktopArea();
    if (!overlay_)
        overlay_ = new Overlay;
    // The image covers the text's corner of the desktop only: from the start position to the
    // right and bottom edges.
    const QPoint start(qBound(desktop.left(), placement_.XPos, desktop.right()),
                       qBound(desktop.top(), placement_.YPos, desktop.bottom()));
    const QRect area(start, desktop.bottomRight());
    const QImage image = PaintDesktopItems(
        items, area, placement_.FontColor,
        context_.LangText(QStringLiteral("Common"), QStringLiteral("ChineseFont")),
        context_.LangText(QStringLiteral("Common"), QStringLiteral("NativeFont")));
    auto* overlay = static_cast<Overlay*>(overlay_.data());
    overlay->setGeometry(desktop);
    // The window covers the whole desktop but the image only a corner, so the offset is the
    // distance between their origins: a desktop starting at -1920 and an area at 100 give 2020.
    if (!overlay->SetImage(image, area.topLeft() - desktop.topLeft())) {
        overlay->hide();
        return;
    }
    overlay->show();
    overlay->raise();
}
