// SPDX-License-Identifier: GPL-3.0-or-later
// FindChild: a window's widget found by its object name, the way the tests reach into windows
// whose widgets are private.
#pragma once

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

// The child of window (at any depth) of type Widget named name. A missing one fails the test and
// ends it with an exception, instead of a crash on a null pointer.
template <class Widget> Widget* Child(const QObject* window, const char* name) {
    auto* widget = window->findChild<Widget*>(QLatin1String(name));
    if (!widget) {
        ADD_FAILURE() << "no child named " << name;
        throw std::runtime_error(name);
    }
    return widget;
}
