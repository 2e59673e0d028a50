// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the XDG autostart entry: written where the desktop looks, started as given, removed.
#include "Autostart.h"
#include "XdgAutostart.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points XDG_CONFIG_HOME at a temporary folder, then switches autostart on and off and compares
// Enabled() with the desktop file on disk. The variable belongs to the whole process, so each test
// sets it before creating its autostart object and unsets it at the end.
TEST(XdgAutostart, WritesAnEntryThatStartsTheProgramAndRemovesIt) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString program = QStringLiteral("/opt/My \"Apps\"/Lingtide");
    const auto autostart = CreateAutostart(program);
    EXPECT_FALSE(autostart->Enabled());
    QString error;
    ASSERT_TRUE(autostart->SetEnabled(true, &error)) << error.toStdString();
    EXPECT_TRUE(autostart->Enabled());
    const QString path = config.filePath(QStringLiteral("autostart/lingtide.desktop"));
    QFile entry(path);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // In the file each inner quote follows two backslashes: one escapes the quote within the
    // quoted argument, the other escapes that backslash in the desktop file's string value.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/My \\\\\"Apps\\\\\"/Lingtide\"\n")) << text.data();
    // A validator that cannot be started gives a negative result, so it fails the test as well.
    if (QProcess::execute(QStringLiteral("desktop-file-validate"), {path}) == 0)
        SUCCEED();
    else
        ADD_FAILURE() << "desktop-file-validate refused the entry (or is missing)";

    ASSERT_TRUE(autostart->SetEnabled(false, &error));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(autostart->Enabled());
    EXPECT_TRUE(autostart->SetEnabled(false, &error)) << "removing what is not there is no error";
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(XdgAutostart, AnEntryTheDesktopSwitchedOffCountsAsOff) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const auto autostart = CreateAutostart(QStringLiteral("/usr/bin/Lingtide"));
    QString error;
    ASSERT_TRUE(autostart->SetEnabled(true, &error));
    QFile entry(config.filePath(QStringLiteral("autostart/lingtide.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::Append));
    entry.write("Hidden=true\n");
    // Closing flushes the added line to disk before Enabled() is asked.
    entry.close();
    EXPECT_FALSE(autostart->Enabled());
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
