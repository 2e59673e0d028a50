// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: the real Lingtide's Help > Check for Updates, pointed at a signed release served
// inside the test, starts the updater from its program folder with the single argument "1".
#include "LingtideE2E.h"
#include "ReleaseServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString RunScript(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(MAKE_RELEASE), arguments);
    EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class BarStartsUpdaterE2ETest : public LingtideE2E {};

TEST_F(BarStartsUpdaterE2ETest, HelpUpgradeStartsTheUpdaterWithArgumentOne) {
    QTemporaryDir work;
    // The updater stands in as a script that records how it was started.
    {
        QFile updater(Path("LingtideUpd"));
        ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
        updater.write(
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/started.tmp\"\n"
            "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n");
        updater.close();
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A signed release, newer than the installed version, in the update folder.
    ReleaseServer server;
    const QString keyFile = work.filePath(QStringLiteral("release.pem"));
    const QRegularExpressionMatch publicKey =
        QRegularExpression(QStringLiteral("^UpdKey=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(RunScript({QStringLiteral("--keygen"), keyFile}));
    ASSERT_TRUE(publicKey.hasMatch());
    const QString releaseDir = work.filePath(QStringLiteral("release"));
    QDir().mkpath(releaseDir + QStringLiteral("/data"));
    {
        QFile vocabulary(releaseDir + QStringLiteral("/data/LingtideLevel1.qvl"));
        ASSERT_TRUE(vocabulary.open(QIODevice::WriteOnly));
        vocabulary.write("new vocabulary");
    }
    RunScript({keyFile, QStringLiteral("1.2.00"), releaseDir});
    server.PutDirectory(releaseDir);

    // The installed version sorts before "1.2.00".
    WriteConfig({{"App", "Version", QStringLiteral("1.1.") + Version()},
                 {"App", "UpdLink", server.Folder()},
                 {"App", "UpdKey", publicKey.captured(1)}});

    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu105"); // Help > Check for Updates
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(Path("started.txt")); }, 15000))
        << "the updater was not started; requests: "
        << server.Requests().join(QStringLiteral(", ")).toStdString();
    QFile started(Path("started.txt"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), "1\n1\n") << "one argument, \"1\"";
    EXPECT_TRUE(server.Requests().contains(QStringLiteral("version.ini")));
    EXPECT_TRUE(QFile::exists(Path("data/version.ini")));

    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
