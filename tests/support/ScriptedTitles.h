// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptedTitles: other programs' windows for tests of the Secret display, by id with their
// titles; records every title written.
#pragma once

#include "ActiveWindow.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class ScriptedTitles : public ActiveWindowTitles {
public:
    struct Write {
        WindowId Window;
        QString Title;
        bool operator==(const Write&) const = default;
    };

    QString Unavailable() override { return Reason; }
    WindowId ActiveWindow() override { return Active; }
    // A closed window can be neither read nor written.
    QString Title(WindowId window) override {
        return Closed.contains(window) ? QString() : Windows.value(window);
    }
    bool SetTitle(WindowId window, const QString& title) override {
        Writes.append({window, title});
        if (Closed.contains(window) || !Windows.contains(window))
            return false;
        Windows[window] = title;
        return true;
    }

    QString Reason; // non-empty: titles cannot be changed here
    WindowId Active = 0;
    QMap<WindowId, QString> Windows;
    QSet<WindowId> Closed;
    QList<Write> Writes;
};
