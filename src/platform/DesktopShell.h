// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopShell: opening links and files with their default handler, starting other programs.
#pragma once

#include <QString>
#include <QStringList>

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // An address or a local file, opened with the desktop's default handler.
    virtual bool Open(const QString& urlOrPath) = 0;
    // Starts a program detached from this one.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};
