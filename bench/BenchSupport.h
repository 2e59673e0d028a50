// SPDX-License-Identifier: GPL-3.0-or-later
// BenchSupport: what several benchmark programs need: dialogs that answer nothing and the
// process's resident memory.
#pragma once

#include "Dialogs.h"

#include <QColor>
#include <QString>

#include <cstdio>

// Every box and dialog of a window under measure: nothing shown, the answer that changes nothing.
class NoDialogs : public Dialogs {
public:
    void Message(QWidget*, const QString&, const QString&, Icon) override {}
    Answer YesNo(QWidget*, const QString&, const QString&) override { return Answer::No; }
    Answer OkCancel(QWidget*, const QString&, const QString&, Icon) override {
        return Answer::Cancel;
    }
    QString OpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    QString SaveFile(QWidget*, const QString&, const QString&) override { return {}; }
    QColor ChooseColour(QWidget*, const QColor&) override { return {}; }
};

// Resident memory of this process in kB (VmRSS), 0 when it cannot be read.
inline long ResidentKb() {
    long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb;
}
