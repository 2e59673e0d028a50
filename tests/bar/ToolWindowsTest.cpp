// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tool-window registry: placing, following the bar, visibility and forgetting.
#include "ToolWindows.h"
#include "BarLook.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Checks where the registry places tool windows relative to the bar, and which ones it moves,
// finds and counts as visible. The tests create windows on the heap as children of the fixture's
// bar, register them, then move, hide or close something and read the positions back. Q_OBJECT in
// a source file is why the generated moc file is included at the end.
class Popup : public QWidget {
    Q_OBJECT
public:
    explicit Popup(QWidget* bar) : QWidget(bar, PopupWindowFlags()) { setFixedSize(354, 58); }
};

class Other : public QWidget {
    Q_OBJECT
public:
    explicit Other(QWidget* bar) : QWidget(bar, ToolWindowFlags()) { resize(300, 200); }
};

class Tools : public ::testing::Test {
protected:
    Tools() : bar(nullptr, BarWindowFlags(true)), tools(bar, QRect(0, 0, 1025, 769)) {
        bar.setGeometry(200, 100, 293, 26);
    }

    // Must stay declared before tools, which is constructed from it. It is also destroyed later,
    // and then deletes the windows that are still its children.
    QWidget bar;
    ToolWindows tools;
};

TEST_F(Tools, PlacedBelowAVisibleBarElseCentredAndNeverOffTheScreen) {
    auto* popup = new Popup(&bar);
    tools.Register(popup);
    bar.show();
    tools.Place(popup);
    EXPECT_EQ(popup->pos(), QPoint(200, 126));

    // 900 + 354 = 1254 passes the width 1025, and 740 + 26 + 58 = 824 passes the height 769, so
    // both coordinates are pulled back.
    bar.move(900, 740); // a popup below would stick out at the right and the bottom
    tools.Place(popup);
    EXPECT_EQ(popup->pos(), QPoint(1025 - 354, 769 - 58));

    bar.hide();
    tools.Place(popup);
    EXPECT_EQ(popup->pos(), QPoint((1025 - 354) / 2, (769 - 58) / 2)); // 335, 355
    EXPECT_TRUE(popup->isWindow());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Tools, FindsFollowsAndForgets) {
    QPointer<Popup> popup = new Popup(&bar);
    auto* other = new Other(&bar);
    tools.Register(popup.data());
    tools.Register(other, false);
    EXPECT_EQ(tools.Find<Popup>(), popup.data());
    EXPECT_EQ(tools.Find<Other>(), other);
    EXPECT_FALSE(tools.AnyVisible());

    bar.show();
    tools.Show(popup);
    EXPECT_TRUE(tools.AnyVisible());
    other->move(10, 10);
    bar.move(300, 50);
    tools.FollowBar();
    EXPECT_EQ(popup->pos(), QPoint(300, 76));
    EXPECT_EQ(other->pos(), QPoint(10, 10)); // it does not follow

    popup->close(); // deleted by the registry's rule: the window is done when it closes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(tools.Find<Popup>(), nullptr);
    EXPECT_FALSE(tools.AnyVisible());
    tools.FollowBar(); // nothing left to move but the other window, which stays
    EXPECT_EQ(other->pos(), QPoint(10, 10));
}

} // namespace

#include "ToolWindowsTest.moc"
