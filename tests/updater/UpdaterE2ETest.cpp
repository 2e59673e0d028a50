// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: a release made by scripts/make-release, served inside the test, installed by the
// real LingtideUpd --apply; a release signed with another key is refused.
#include "IniFile.h"
#include "ProgramFolder.h"
#include "ReleaseServer.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The initial -1 stands for a program that gave no exit code of its own.
struct Finished {
    int ExitCode = -1;
    QString Output;
};

// Runs a program while this test's event loop keeps serving the release.
Finished RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    // Waits up to a minute. waitForFinished() would block this thread, and with it the server that
    // the program is waiting for.
    EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
    // A crash is reported as -1, so it cannot pass for the 0 or 1 the tests expect. Standard error
    // is appended to standard output, so a message is found whichever stream it went to.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Returns void because ASSERT_TRUE may only be used in such functions. The file is closed when it
// goes out of scope, so the content is complete before the release script reads it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A key pair made by the release script; the public key as printed for [App] UpdKey.
QString MakeKey(const QString& path) {
    const Finished made =
        RunProgram(QStringLiteral(MAKE_RELEASE), {QStringLiteral("--keygen"), path});
    EXPECT_EQ(made.ExitCode, 0) << made.Output.toStdString();
    // MultilineOption lets ^ and $ match at each line, so the key is found among other output.
    // Without a match, captured(1) is an empty string.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^UpdKey=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(made.Output);
    EXPECT_TRUE(match.hasMatch()) << made.Output.toStdString();
    return match.captured(1);
}

// Two rounds share one program folder. The first installs 1.2.00 signed with the key that
// config.ini names; the second offers 1.3.00 signed with another key and must leave the results of
// the first untouched.
TEST(UpdaterE2E, ScriptMadeReleaseIsInstalledAndAForeignOneRefused) {
    QTemporaryDir work;
    ReleaseServer server;
    const QString releaseDir = work.filePath(QStringLiteral("release"));

    TestProgramFolder folder;
    // The updater runs as a copy inside the temporary folder. It is given no path, only --apply,
    // and works on the data folder beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDEUPD_BINARY),
                            folder.File(QStringLiteral("LingtideUpd"))));
    QFile::setPermissions(folder.File(QStringLiteral("LingtideUpd")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString releaseKey = MakeKey(work.filePath(QStringLiteral("release.pem")));
    // Has to wait for MakeKey() and the server, since it holds the public key just made and the
    // address of the server in this test.
    folder.Write(QStringLiteral("data/config.ini"),
                 "[App]\r\nLangId=en\r\nVersion=1.1.01\r\nUpdKey=" + releaseKey.toUtf8() +
                     "\r\nUpdLink=" + server.Folder().toUtf8() + "\r\n");
    folder.Write(QStringLiteral("data/LingtideLevel1.qvl"), "old vocabulary");
    folder.Write(QStringLiteral("help/index.html"), "<p>old manual</p>");

    WriteFile(releaseDir + QStringLiteral("/data/LingtideLevel1.qvl"), "new vocabulary");
    WriteFile(releaseDir + QStringLiteral("/help/index.html"), "<p>new manual</p>");
    // The script takes the private key, the version and the folder. It must run after the files
    // are written, since it describes and signs their content, and before the folder is served.
    const Finished signedRelease =
        RunProgram(QStringLiteral(MAKE_RELEASE), {work.filePath(QStringLiteral("release.pem")),
                                                  QStringLiteral("1.2.00"), releaseDir});
    ASSERT_EQ(signedRelease.ExitCode, 0) << signedRelease.Output.toStdString();
    server.PutDirectory(releaseDir);

    const QString updater = folder.File(QStringLiteral("LingtideUpd"));
    const Finished installed = RunProgram(updater, {QStringLiteral("--apply")});
    EXPECT_EQ(installed.ExitCode, 0) << installed.Output.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/LingtideLevel1.qvl")), "new vocabulary");
    EXPECT_EQ(folder.Read(QStringLiteral("help/index.html")), "<p>new manual</p>");
    // Opened only after the updater has ended, so it reads what the other process left on disk.
    const IniFile config(folder.File(QStringLiteral("data/config.ini")));
    EXPECT_EQ(config.ReadString(QStringLiteral("App"), QStringLiteral("Version")),
              QStringLiteral("1.2.00"));
    // The message names the file without its help folder.
    EXPECT_TRUE(installed.Output.contains(QStringLiteral("Updated index.html.")))
        << installed.Output.toStdString();

    // Run again: nothing newer, which is no failure.
    EXPECT_EQ(RunProgram(updater, {QStringLiteral("--apply")}).ExitCode, 0);

    // A newer release signed with a key the program does not know.
    MakeKey(work.filePath(QStringLiteral("other.pem")));
    // The release folder is used again with new content, so any file installed from the foreign
    // release would show in the program folder.
    WriteFile(releaseDir + QStringLiteral("/data/LingtideLevel1.qvl"), "foreign vocabulary");
    WriteFile(releaseDir + QStringLiteral("/help/index.html"), "<p>foreign manual</p>");
    // 1.3.00 is newer than the installed 1.2.00, so the version cannot be the reason for the
    // refusal. If the script failed, the old release would still be served and the updater would
    // end with 0, hence the ASSERT.
    ASSERT_EQ(RunProgram(QStringLiteral(MAKE_RELEASE), {work.filePath(QStringLiteral("other.pem")),
                                                        QStringLiteral("1.3.00"), releaseDir})
                  .ExitCode,
              0);
    server.PutDirectory(releaseDir);
    // Taken after the first update, so the comparison at the end also proves that the version
    // stays 1.2.00.
    const QByteArray settings = folder.Read(QStringLiteral("data/config.ini"));

    const Finished refused = RunProgram(updater, {QStringLiteral("--apply")});
    // 1 means a failed run, as opposed to 0 when there is nothing newer and -1 after a crash.
    EXPECT_EQ(refused.ExitCode, 1) << refused.Output.toStdString();
    EXPECT_TRUE(refused.Output.contains(QStringLiteral("not signed by the release key")))
        << refused.Output.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/LingtideLevel1.qvl")), "new vocabulary");
    EXPECT_EQ(folder.Read(QStringLiteral("help/index.html")), "<p>new manual</p>");
    EXPECT_EQ(folder.Read(QStringLiteral("data/config.ini")), settings);
}

} // namespace
