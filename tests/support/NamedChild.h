// NamedChild: a window's widget as the tests reach it, by its object name.
#pragma once

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

// The child of parent (at any depth) of type T named name. A missing one fails the test and
// ends it with an exception, instead of a crash on a null pointer.
template <typename T> T* NamedChild(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) {
        ADD_FAILURE() << "no child named " << name;
        throw std::runtime_error(name);
    }
    return child;
}
