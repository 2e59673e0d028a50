// Tests of the splash: its caption and the home page on a double-click.
#include "UnitLogo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the splash with a counting callback, then checks its size, caption and the second label's
// offset, one pixel left and one down. Double-clicks on the image and on the form itself must both
// reach the callback, giving two.
TEST(Splash, ShowsTheCaptionOverItsShadowAndOpensTheHomePageOnDoubleClick) {
    int opened = 0;
    TFrmLogo splash(QStringLiteral("Lingtide 1.1.01 Desktop Edition"),
                    QStringLiteral("/no/logo.png"), [&] { ++opened; });
    EXPECT_EQ(splash.size(), QSize(384, 280));
    EXPECT_EQ(splash.ProductLabel1->text(), QStringLiteral("Lingtide 1.1.01 Desktop Edition"));
    EXPECT_EQ(splash.ProductLabel2->pos() - splash.ProductLabel1->pos(), QPoint(-1, 1));
    splash.show();
    QTest::mouseDClick(splash.Image1, Qt::LeftButton);
    QTest::mouseDClick(&splash, Qt::LeftButton, {}, QPoint(300, 270));
    EXPECT_EQ(opened, 2);
}

} // namespace
