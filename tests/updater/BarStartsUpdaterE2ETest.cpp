// End to end: the real Lingtide's Help > Check for Updates, pointed at a signed release served
// inside the test, starts the updater from its program folder with the single argument "1".
#include "DictDB.h"
#include "ReleaseServer.h"
#include "WaitFor.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString RunScript(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(MAKE_RELEASE), arguments);
    EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(BarStartsUpdaterE2E, HelpUpgradeStartsTheUpdaterWithArgumentOne) {
    XServer x;
    const QString missing = MissingProgram(
        {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool")});
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    ASSERT_TRUE(x.StartWindowManager()) << "openbox did not start";

    QTemporaryDir dir, work;
    const auto path = [&](const char* relative) {
        return dir.path() + u'/' + QLatin1String(relative);
    };
    for (const char* sub : {"data", "lang", "img"})
        QDir().mkpath(path(sub));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_BINARY), path("Lingtide")));
    QFile::setPermissions(path("Lingtide"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString stage = QStringLiteral(LINGTIDE_STAGE_DIR);
    QFile::copy(stage + QStringLiteral("/lang/English.lng"), path("lang/English.lng"));
    // The updater stands in as a script that records how it was started.
    {
        QFile updater(path("LingtideUpd"));
        ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
        updater.write(
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/started.tmp\"\n"
            "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n");
        updater.close();
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString key = QStringLiteral("mibako19970425");
    TDictDB store(path("data"), key);
    EntryTable words;
    words.append(
        {QString(), QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello"), {}});
    ASSERT_TRUE(store.SaveEntryTable(path("data/E2E.qvl"), words).Ok);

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

    const QString version =
        QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    {
        QFile config(path("data/config.ini"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The installed version sorts before "1.2.00" and keeps the instance lock apart.
        config.write(QStringLiteral("[App]\r\nLangId=en\r\nVersion=1.1.%1\r\nUpdLink=%2\r\n"
                                    "UpdKey=%3\r\n[Opt]\r\nSkinIndex=0\r\nPlaySpeed=1500\r\n"
                                    "[Init]\r\nDbName=E2E\r\nDBIndex=0\r\nPlayMode=0\r\n"
                                    "[Vocab]\r\nCipherKey=%4\r\n")
                         .arg(version, server.Folder(), publicKey.captured(1), key)
                         .toUtf8());
    }

    Process lingtide = x.StartProgram(path("Lingtide"), {});
    const QList<XServer::WindowId> bars =
        x.WaitForWindows(QStringLiteral("^Lingtide 1\\.1\\.") + version + u'$', 10000);
    ASSERT_EQ(bars.size(), 1);
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bars[0]),
            QStringLiteral("60"), QStringLiteral("12"), QStringLiteral("click"),
            QStringLiteral("3")});
    const auto visibleWindows = [&] {
        return x
            .Tool(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(lingtide->processId())})
            .split(u'\n', Qt::SkipEmptyParts)
            .size();
    };
    ASSERT_TRUE(WaitFor([&] { return visibleWindows() >= 2; }, 5000)) << "the menu opens";
    // Help is the menu's first item; Check for Updates the third of its submenu.
    x.Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    x.Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Right")});
    ASSERT_TRUE(WaitFor([&] { return visibleWindows() >= 3; }, 5000)) << "the Help submenu";
    x.Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down"),
                                       QStringLiteral("Down"), QStringLiteral("Return")});

    ASSERT_TRUE(WaitFor([&] { return QFile::exists(path("started.txt")); }, 15000))
        << "the updater was not started; requests: "
        << server.Requests().join(QStringLiteral(", ")).toStdString();
    QFile started(path("started.txt"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), "1\n1\n") << "one argument, \"1\"";
    EXPECT_TRUE(server.Requests().contains(QStringLiteral("version.ini")));
    EXPECT_TRUE(QFile::exists(path("data/version.ini")));

    lingtide->terminate();
    EXPECT_TRUE(lingtide->waitForFinished(8000));
}

} // namespace
