// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of FolderLayout: portable and installed layouts, and the first start of a per-user folder.
#include "FolderLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void Touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A portable folder keeps everything in its data/ as always; one that cannot be written and an
// installation (bin/ beside share/lingtide/) keep the user's files in the XDG data folder.
TEST(FolderLayout, PortableInstalledAndReadOnly) {
    QTemporaryDir root;
    const QString r = root.path();
    Touch(r + QStringLiteral("/portable/lang/English.lng"));
    Touch(r + QStringLiteral("/portable/data/config.ini"));
    Touch(r + QStringLiteral("/usr/share/lingtide/lang/English.lng"));
    Touch(r + QStringLiteral("/usr/share/lingtide/data/config.ini"));
    QDir().mkpath(r + QStringLiteral("/usr/bin"));
    Touch(r + QStringLiteral("/locked/lang/English.lng"));
    Touch(r + QStringLiteral("/locked/data/config.ini"));
    QFile::setPermissions(r + QStringLiteral("/locked/data"), QFile::ReadOwner | QFile::ExeOwner);
    const QString home = r + QStringLiteral("/home");
    const QString xdg = r + QStringLiteral("/xdg");

    const struct {
        const char* name;
        QString exe, xdgDataHome;
        QString program, data, shipped;
        bool perUser;
    } cases[] = {
        {"portable", r + QStringLiteral("/portable"), xdg, r + QStringLiteral("/portable/"),
         r + QStringLiteral("/portable/data"), r + QStringLiteral("/portable/data"), false},
        {"installed", r + QStringLiteral("/usr/bin/"), xdg,
         r + QStringLiteral("/usr/share/lingtide/"), xdg + QStringLiteral("/lingtide"),
         r + QStringLiteral("/usr/share/lingtide/data"), true},
        {"installed without XDG_DATA_HOME", r + QStringLiteral("/usr/bin"), QString(),
         r + QStringLiteral("/usr/share/lingtide/"),
         home + QStringLiteral("/.local/share/lingtide"),
         r + QStringLiteral("/usr/share/lingtide/data"), true},
        {"a relative XDG_DATA_HOME is ignored", r + QStringLiteral("/usr/bin"),
         QStringLiteral("rel/xdg"), r + QStringLiteral("/usr/share/lingtide/"),
         home + QStringLiteral("/.local/share/lingtide"),
         r + QStringLiteral("/usr/share/lingtide/data"), true},
    };
    for (const auto& c : cases) {
        const FolderLayout layout = ResolveFolderLayout(c.exe, c.xdgDataHome, home);
        EXPECT_EQ(layout.ProgramFolder, c.program) << c.name;
        EXPECT_EQ(layout.DataFolder, c.data) << c.name;
        EXPECT_EQ(layout.ShippedDataFolder, c.shipped) << c.name;
        EXPECT_EQ(layout.PerUserData, c.perUser) << c.name;
    }
    // Root writes anywhere, so the read-only folder counts as read-only only for others.
    const FolderLayout locked = ResolveFolderLayout(r + QStringLiteral("/locked"), xdg, home);
    EXPECT_EQ(locked.PerUserData, geteuid() != 0);
    EXPECT_EQ(locked.ShippedDataFolder, r + QStringLiteral("/locked/data"));
    QFile::setPermissions(r + QStringLiteral("/locked/data"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FolderLayout, FirstStartSeedsTheSettingsAndNeverReplacesThem) {
    QTemporaryDir root;
    FolderLayout layout;
    layout.ShippedDataFolder = root.filePath(QStringLiteral("share/data"));
    layout.DataFolder = root.filePath(QStringLiteral("xdg/lingtide"));
    layout.PerUserData = true;
    Touch(layout.ShippedDataFolder + QStringLiteral("/config.ini"), "[Init]\nDBName=A\n");
    QString error;
    ASSERT_TRUE(SeedUserData(layout, &error)) << error.toStdString();
    QFile seeded(layout.DataFolder + QStringLiteral("/config.ini"));
    ASSERT_TRUE(seeded.open(QIODevice::ReadWrite));
    EXPECT_EQ(seeded.readAll(), QByteArray("[Init]\nDBName=A\n"));
    seeded.resize(0);
    seeded.write("[Init]\nDBName=Mine\n");
    seeded.close();
    ASSERT_TRUE(SeedUserData(layout, &error));
    ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
    EXPECT_EQ(seeded.readAll(), QByteArray("[Init]\nDBName=Mine\n"));

    // Without the shipped settings the failure is named, not taken for success.
    layout.DataFolder = root.filePath(QStringLiteral("other"));
    layout.ShippedDataFolder = root.filePath(QStringLiteral("missing"));
    EXPECT_FALSE(SeedUserData(layout, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/config.ini"))) << error.toStdString();
}

} // namespace

// Two program folders that cannot be written, started with one XDG_DATA_HOME, share one
// per-user data folder: its key (the lock's name) is the same for both, whatever path led
// there; a portable folder's key is its own.
TEST(FolderLayout, TwoProgramFoldersOnOnePerUserFolderShareItsKey) {
    QTemporaryDir root;
    const QString r = root.path();
    Touch(r + QStringLiteral("/a/usr/share/lingtide/lang/English.lng"));
    Touch(r + QStringLiteral("/b/usr/share/lingtide/lang/English.lng"));
    QDir().mkpath(r + QStringLiteral("/a/usr/bin"));
    QDir().mkpath(r + QStringLiteral("/b/usr/bin"));
    QDir().mkpath(r + QStringLiteral("/xdg/lingtide"));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/xdg"), r + QStringLiteral("/xdg-link")));
    const FolderLayout a =
        ResolveFolderLayout(r + QStringLiteral("/a/usr/bin"), r + QStringLiteral("/xdg"), r);
    const FolderLayout b =
        ResolveFolderLayout(r + QStringLiteral("/b/usr/bin"), r + QStringLiteral("/xdg-link/"), r);
    EXPECT_NE(a.ProgramFolder, b.ProgramFolder);
    EXPECT_EQ(DataFolderKey(a), DataFolderKey(b));
    Touch(r + QStringLiteral("/portable/lang/English.lng"));
    Touch(r + QStringLiteral("/portable/data/config.ini"));
    EXPECT_NE(DataFolderKey(ResolveFolderLayout(r + QStringLiteral("/portable"),
                                                r + QStringLiteral("/xdg"), r)),
              DataFolderKey(a));
}
