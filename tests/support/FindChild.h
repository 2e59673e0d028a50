// FindChild: a window's widget found by its object name, the way the tests reach into windows
// whose widgets are private.
#pragma once

#include <QObject>

#include <gtest/gtest.h>

template <class Widget> Widget* Child(const QObject* window, const char* name) {
    auto* widget = window->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << "no " << name;
    return widget;
}
