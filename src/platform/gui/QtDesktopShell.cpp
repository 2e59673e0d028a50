// SPDX-License-Identifier: GPL-3.0-or-later
// QtDesktopShell: QDesktopServices for links and files, QProcess for programs.
#include "QtDesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool QtDesktopShell::Open(const QString& urlOrPath) {
    // A local path such as "/opt/lingtide/help/index.html" would parse as a URL without a scheme.
    const QUrl url = QFileInfo(urlOrPath).isAbsolute() ? QUrl::fromLocalFile(urlOrPath)
                                                       : QUrl(urlOrPath, QUrl::TolerantMode);
    return QDesktopServices::openUrl(url);
}

bool QtDesktopShell::StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
