// SPDX-License-Identifier: GPL-3.0-or-later
// FolderLayout: portable and installed layouts, and the first start of a per-user data folder.
#include "FolderLayout.h"

#include "ProgramTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString WithSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Whether files can be created in the folder: the access bits alone say nothing for root or on
// a read-only mount, so a file is made and removed.
bool CanWriteIn(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(WithSlash(folder) + QStringLiteral(".lingtide-write-XXXXXX"));
    return probe.open();
}

} // namespace

FolderLayout ResolveFolderLayout(const QString& exeFolder, const QString& xdgDataHome,
                                 const QString& home) {
    FolderLayout layout;
    const QString exe = WithSlash(QDir::cleanPath(exeFolder));
    const QString share = WithSlash(QDir::cleanPath(exe + QStringLiteral("../share/lingtide")));
    const bool beside = QFileInfo(exe + QStringLiteral("lang")).isDir();
    layout.ProgramFolder = beside || !QFileInfo(share).isDir() ? exe : share;
    layout.ShippedDataFolder = layout.ProgramFolder + QStringLiteral("data");
    if (beside && CanWriteIn(layout.ShippedDataFolder)) {
        layout.DataFolder = layout.ShippedDataFolder;
        return layout;
    }
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    const QString base = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                             ? xdgDataHome
                             : WithSlash(home) + QStringLiteral(".local/share");
    layout.DataFolder = QDir::cleanPath(base + QStringLiteral("/lingtide"));
    layout.PerUserData = true;
    return layout;
}

FolderLayout RunningFolderLayout() {
    return ResolveFolderLayout(ProgramFolder(), qEnvironmentVariable("XDG_DATA_HOME"),
                               QDir::homePath());
}

bool SeedUserData(const FolderLayout& layout, QString* error) {
    if (!layout.PerUserData)
        return true;
    if (!QDir().mkpath(layout.DataFolder)) {
        *error = layout.DataFolder + QStringLiteral(": the folder cannot be made");
        return false;
    }
    const QString config = layout.DataFolder + QStringLiteral("/config.ini");
    if (QFileInfo::exists(config))
        return true;
    QFile shipped(layout.ShippedDataFolder + QStringLiteral("/config.ini"));
    if (!shipped.open(QIODevice::ReadOnly)) {
        *error = shipped.fileName() + QStringLiteral(": ") + shipped.errorString();
        return false;
    }
    return WriteFileAtomically(config, shipped.readAll(), error);
}

QString DataFolderKey(const FolderLayout& layout) {
    const QString canonical = QDir(layout.DataFolder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(layout.DataFolder).absolutePath())
                               : canonical;
}
