// End-to-end tests of message boxes owned by tool windows: on a plain X server with openbox
// and no compositor, the box's body must be painted, not left black, read from the screen.
#include "LingtideE2E.h"
#include "ScreenImage.h"

#include <QRegularExpression>

namespace {

class DialogPaintE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override { return {QStringLiteral("xwininfo")}; }

    // The window's inside on the screen, from xwininfo (xdotool counts the frame twice under a
    // reparenting window manager); empty when it is unknown.
    QRect Geometry(XServer::WindowId window) const {
        const QString text =
            x.Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
        const auto number = [&](const char* label) {
            const QRegularExpressionMatch match =
                QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"))
                    .match(text);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        const int width = number("Width"), height = number("Height");
        if (width <= 0 || height <= 0)
            return {};
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), width, height};
    }

    // The share of black pixels inside the window's client area, 0 to 1 (1 when unseen).
    double BlackShare(XServer::WindowId window) const {
        const QRect area = Geometry(window).intersected(QRect(0, 0, 4096, 4096));
        const QImage screen = RootImage(x);
        const QRect inside = area.intersected(screen.rect());
        if (inside.isEmpty())
            return 1.0;
        int black = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x0 = inside.left(); x0 <= inside.right(); ++x0)
                black += (screen.pixel(x0, y) & 0xFFFFFFu) == 0 ? 1 : 0;
        }
        return double(black) / (double(inside.width()) * inside.height());
    }

    // Waits for the box with this caption and expects its body to be painted.
    void ExpectPaintedBox(const QString& caption, const char* what) {
        const XServer::WindowId box =
            WaitForWindow(QStringLiteral("^") + caption + QStringLiteral("$"));
        ASSERT_NE(box, 0u) << what << " shows";
        double share = 1.0;
        EXPECT_TRUE(WaitFor(
            [&] {
                share = BlackShare(box);
                return share < 0.2;
            },
            4000))
            << what << ": " << int(share * 100) << "% of its body is black";
        Keys({QStringLiteral("Escape")});
    }
};

TEST_F(DialogPaintE2ETest, BoxesOwnedByToolWindowsPaintTheirBody) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);

    // Desktop settings: Apply (the fourth stop of the tab order) tells Msg01.
    ChooseItem(lingtide, bar, "Menu606");
    const XServer::WindowId desk = WaitForWindow(QStringLiteral("^Desktop Display Settings$"));
    ASSERT_NE(desk, 0u);
    x.Activate(desk);
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("space")});
    ExpectPaintedBox(QStringLiteral("Information"), "the desktop settings' box");
}

} // namespace
