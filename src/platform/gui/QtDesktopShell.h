// SPDX-License-Identifier: GPL-3.0-or-later
// QtDesktopShell: links, files and programs opened through the desktop.
#pragma once

#include "DesktopShell.h"

class QtDesktopShell : public DesktopShell {
public:
    // An address with a scheme opens as it is; anything else is taken as a local file.
    bool Open(const QString& urlOrPath) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
};
