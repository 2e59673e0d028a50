// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the splash: its caption and the home page on a double-click.
#include "FindChild.h"
#include "SplashWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Splash, ShowsTheCaptionOverItsShadowAndOpensTheHomePageOnDoubleClick) {
    int opened = 0;
    SplashWindow splash(QStringLiteral("Lingtide 1.1.01 Desktop Edition"),
                        QStringLiteral("/no/logo.png"), [&] { ++opened; });
    auto* label = Child<QLabel>(&splash, "ProductLabel1");
    auto* shadow = Child<QLabel>(&splash, "ProductLabel2");
    EXPECT_EQ(splash.size(), QSize(384, 280));
    EXPECT_EQ(label->text(), QStringLiteral("Lingtide 1.1.01 Desktop Edition"));
    // The shadow's text one pixel left of and below the name's.
    const auto textAt = [](const QLabel* l) { return l->pos() + l->contentsRect().topLeft(); };
    EXPECT_EQ(textAt(shadow) - textAt(label), QPoint(-1, 1));
    splash.show();
    QTest::mouseDClick(Child<QLabel>(&splash, "Image1"), Qt::LeftButton);
    QTest::mouseDClick(&splash, Qt::LeftButton, {}, QPoint(300, 270));
    EXPECT_EQ(opened, 2);
}

} // namespace
