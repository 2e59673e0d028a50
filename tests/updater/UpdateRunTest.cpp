// Tests of the update run against an update folder served inside the test, on a temporary
// program folder.
#include "UpdateRun.h"
#include "HttpFetcher.h"
#include "IniFile.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ReleaseKeys.h"
#include "ReleaseServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Running copies of the main program, as the run sees them.
class FakeProcesses : public ProcessControl {
public:
    QList<qint64> FindByExecutableName(const QString& name) override {
        searched.append(name);
        return running;
    }
    bool AskToEnd(qint64 pid) override {
        if (onAsk)
            onAsk();
        running.removeAll(pid);
        return true;
    }
    bool ForceEnd(qint64) override { return true; }
    bool IsRunning(qint64 pid) override { return running.contains(pid); }

    QList<qint64> running;
    QStringList searched;
    std::function<void()> onAsk;
};

using Snapshot = QMap<QString, QByteArray>;

class UpdateRunTest : public ::testing::Test {
protected:
    UpdateRunTest() {
        WriteConfig(QStringLiteral("en"));
        QFile::copy(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/German.lng"),
                    folder.File(QStringLiteral("lang/German.lng")));
        folder.Write(QStringLiteral("data/words.qvl"), "old words");
        folder.Write(QStringLiteral("help/index.html"), "old help");
        folder.Write(QStringLiteral("data/version.ini"), "[App]\r\nVersion=1.1.01\r\n");
    }

    void WriteConfig(const QString& lang, const QString& key = QString()) {
        folder.Write(QStringLiteral("data/config.ini"),
                     QStringLiteral("[App]\r\nLangId=%1\r\nVersion=1.1.01\r\nUpdKey=%2\r\n"
                                    "UpdLink=%3\r\n\r\n[Opt]\r\nSkinIndex=0\r\n")
                         .arg(lang, key.isNull() ? releaseKey.PublicBase64() : key, server.Folder())
                         .toUtf8());
    }

    // One Upgrade run; setup may connect to the run before it starts.
    UpdateRun::Outcome Run(int startMode = 2,
                           const std::function<void(UpdateRun&)>& setup = nullptr) {
        ProgramContext context(folder.Path());
        context.OpenConfigFile();
        context.OpenLanguageFile(
            context.ConfigReadString(QStringLiteral("App"), QStringLiteral("LangId")));
        HttpFetcher fetcher;
        fetcher.SetIdleTimeout(5000);
        UpdateRun run(context, fetcher, processes, startMode);
        QObject::connect(&run, &UpdateRun::Logged, &run,
                         [this](const QString& text) { log.append(text); });
        if (setup)
            setup(run);
        const UpdateRun::Outcome outcome = run.Upgrade();
        EXPECT_EQ(run.UpdateState(), 2);
        return outcome;
    }

    // Every file of the program folder; the saved release description left out on request.
    Snapshot Files(bool withReleaseDescription = true) const {
        Snapshot files;
        QDirIterator it(folder.Path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = it.next().mid(folder.Path().size());
            if (!withReleaseDescription && relative.startsWith(QLatin1String("data/version.ini")))
                continue;
            files.insert(relative, folder.Read(relative));
        }
        return files;
    }

    // Requests for release files, leaving out the release description and its signature.
    QStringList EntryRequests() const {
        QStringList names = server.Requests();
        names.removeAll(QStringLiteral("version.ini"));
        names.removeAll(QStringLiteral("version.ini.sig"));
        return names;
    }

    static QString Text(const char* section, const char* key) {
        const IniFile english(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/English.lng"));
        return english.ReadString(QLatin1String(section), QLatin1String(key));
    }
    static QString Msg(const char* key) { return Text("Upgrade", key); }
    static QString MsgFor(const char* key, const QString& name) {
        return Msg(key).replace(QLatin1String("%s"), name);
    }

    QString Installed(const char* key) const {
        const IniFile config(folder.File(QStringLiteral("data/config.ini")));
        return config.ReadString(QStringLiteral("App"), QLatin1String(key));
    }

    TestProgramFolder folder;
    ReleaseServer server;
    ReleaseKey releaseKey;
    FakeProcesses processes;
    QStringList log;
};

TEST_F(UpdateRunTest, GoodReleaseReplacesFilesDropsBackupsAndRecordsTheVersion) {
    folder.Write(QStringLiteral("tool"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(folder.File(QStringLiteral("tool")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"},
                                     {QStringLiteral("help\\index.html"), "new help"},
                                     {QStringLiteral("help\\img\\new picture.png"), "png"},
                                     {QStringLiteral("tool"), "#!/bin/sh\nexit 0\n"}};
    Publish(server, releaseKey, QStringLiteral("1.2.00"), release);

    EXPECT_EQ(Run(), UpdateRun::Outcome::Updated);

    for (const ReleaseFile& file : release)
        EXPECT_EQ(folder.Read(ServerName(file.Entry)), file.Body) << file.Entry.toStdString();
    EXPECT_TRUE(QFile::permissions(folder.File(QStringLiteral("tool"))) & QFile::ExeOwner);
    for (const QString& name : Files().keys())
        EXPECT_FALSE(name.endsWith(QLatin1String(".tmp"))) << name.toStdString();
    EXPECT_EQ(Installed("Version"), QStringLiteral("1.2.00"));
    EXPECT_EQ(Installed("Url"), server.Folder());
    EXPECT_EQ(folder.Read(QStringLiteral("data/version.ini")),
              VersionIni(QStringLiteral("1.2.00"), release));
    EXPECT_FALSE(folder.Read(QStringLiteral("data/version.ini.sig")).isEmpty());

    const QStringList expected{Msg("Msg01"),
                               Msg("Msg03"),
                               MsgFor("Msg10", QStringLiteral("words.qvl")),
                               MsgFor("Msg10", QStringLiteral("index.html")),
                               MsgFor("Msg10", QStringLiteral("img\\new picture.png")),
                               MsgFor("Msg10", QStringLiteral("tool")),
                               Msg("Msg12"),
                               Msg("Msg13")};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(processes.searched.isEmpty()); // no main program in this release
}

TEST_F(UpdateRunTest, StartedByTheMainProgramUsesItsCheckedCopy) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"}};
    Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
    const QByteArray description = VersionIni(QStringLiteral("1.2.00"), release);
    folder.Write(QStringLiteral("data/version.ini"), description);
    folder.Write(QStringLiteral("data/version.ini.sig"), releaseKey.SignatureFile(description));

    EXPECT_EQ(Run(1), UpdateRun::Outcome::Updated);
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("data/words.qvl")});
    EXPECT_EQ(folder.Read(QStringLiteral("data/words.qvl")), "new words");
    EXPECT_EQ(log.value(1), MsgFor("Msg10", QStringLiteral("words.qvl")));
}

TEST_F(UpdateRunTest, FailedEntryPutsBackWhatWasReplacedAndRecordsNothing) {
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QByteArray headers;
    } cases[] = {
        {"not on the server", 404, "gone", ""},
        {"hash differs", 200, "tampered third", ""},
        {"redirected to another file", 302, "", "Location: /upd/data/e5.qvl\r\n"},
    };
    folder.Write(QStringLiteral("data/e1.qvl"), "old 1");
    folder.Write(QStringLiteral("data/e3.qvl"), "old 3");
    folder.Write(QStringLiteral("data/e4.qvl"), "old 4");
    const Snapshot before = Files(false);
    QList<ReleaseFile> release;
    for (int i = 1; i <= 5; ++i)
        release.append({QStringLiteral("data\\e%1.qvl").arg(i), "new " + QByteArray::number(i)});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        log.clear();
        Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
        server.Answer(QStringLiteral("data/e3.qvl"), c.status, c.body, c.headers);

        EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);

        // e1 is back, e2 (new in this release) is gone again, e4 and e5 were never fetched (a
        // redirect is not followed: it fails the transfer).
        EXPECT_EQ(Files(false), before);
        const QStringList fetched = EntryRequests();
        EXPECT_EQ(fetched.mid(0, 3),
                  (QStringList{QStringLiteral("data/e1.qvl"), QStringLiteral("data/e2.qvl"),
                               QStringLiteral("data/e3.qvl")}));
        EXPECT_EQ(fetched.size(), 3);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().startsWith(MsgFor("Msg06", QStringLiteral("e3.qvl")) +
                                          QStringLiteral("\r\n") + Msg("Msg07") +
                                          QStringLiteral("\r\n") + Text("Common", "ErrorMsg")))
            << log.last().toStdString();
        EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
    }
}

// A file may bring no more bytes than the description's [Size] gives: a longer one is broken
// off while it arrives, never held whole.
TEST_F(UpdateRunTest, AFileLongerThanItsDeclaredSizeIsBrokenOff) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"}};
    Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
    server.Put(QStringLiteral("data/words.qvl"), QByteArray(4 * 1024 * 1024, 'x'));

    EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QLatin1String("larger than the 9 bytes")))
        << log.last().toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/words.qvl")), "old words");
}

TEST_F(UpdateRunTest, ReleaseDescriptionThatIsNotSignedByTheReleaseKeyIsRefused) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"}};
    const QByteArray description = VersionIni(QStringLiteral("1.2.00"), release);
    const QByteArray changed = QByteArray(description).replace("1.2.00", "1.3.00");
    const ReleaseKey otherKey;
    const struct {
        const char* name;
        int startMode;
        std::function<void()> arrange;
    } cases[] = {
        {"changed after signing", 2, [&] { server.Put(QStringLiteral("version.ini"), changed); }},
        {"no signature", 2, [&] { server.Remove(QStringLiteral("version.ini.sig")); }},
        {"signed by another key", 2,
         [&] {
             server.Put(QStringLiteral("version.ini.sig"), otherKey.SignatureFile(description));
         }},
        {"signature file not base64", 2,
         [&] { server.Put(QStringLiteral("version.ini.sig"), "not a signature\n"); }},
        {"no release key set", 2, [&] { WriteConfig(QStringLiteral("en"), QStringLiteral("")); }},
        {"release key of the wrong size", 2,
         [&] { WriteConfig(QStringLiteral("en"), QStringLiteral("AAAA")); }},
        {"saved copy changed after signing", 1,
         [&] {
             folder.Write(QStringLiteral("data/version.ini"), changed);
             folder.Write(QStringLiteral("data/version.ini.sig"),
                          releaseKey.SignatureFile(description));
         }},
        {"saved copy without signature", 1,
         [&] { folder.Write(QStringLiteral("data/version.ini"), description); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.ClearRequests();
        WriteConfig(QStringLiteral("en"));
        QFile::remove(folder.File(QStringLiteral("data/version.ini.sig")));
        folder.Write(QStringLiteral("data/version.ini"), "[App]\r\nVersion=1.1.01\r\n");
        Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
        c.arrange();
        const Snapshot before = Files();

        EXPECT_EQ(Run(c.startMode), UpdateRun::Outcome::Failed);

        EXPECT_EQ(Files(), before); // the saved description too
        EXPECT_TRUE(EntryRequests().isEmpty());
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(
            log[1].startsWith(Msg("Msg02") + QStringLiteral("\r\n") + Text("Common", "ErrorMsg")))
            << log[1].toStdString();
    }
}

TEST_F(UpdateRunTest, UnsafeEntryFailsTheRunBeforeAnyDownload) {
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), folder.File(QStringLiteral("linked"))));
    const QStringList unsafe{
        QStringLiteral("..\\..\\evil"),     QStringLiteral("data\\..\\..\\evil"),
        QStringLiteral("/tmp/evil"),        QStringLiteral("\\evil"),
        QStringLiteral("C:\\evil"),         QStringLiteral("data\\\\evil"),
        QStringLiteral("data\\"),           QStringLiteral("linked\\evil"),
        QStringLiteral("linked\\sub\\evil")};
    for (const QString& entry : unsafe) {
        SCOPED_TRACE(entry.toStdString());
        log.clear();
        server.ClearRequests();
        // A good entry first: it must not be fetched either.
        Publish(server, releaseKey, QStringLiteral("1.2.00"),
                {{QStringLiteral("data\\words.qvl"), "new words"}, {entry, "evil"}});
        const Snapshot before = Files(false);

        EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);

        EXPECT_TRUE(EntryRequests().isEmpty())
            << EntryRequests().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Files(false), before);
        EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().contains(QStringLiteral("\"%1\"").arg(entry)))
            << log.last().toStdString();
    }
}

TEST_F(UpdateRunTest, ReleaseThatCannotBeInstalledSafelyIsRefusedBeforeAnyDownload) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"},
                                     {QStringLiteral("help\\index.html"), "new help"}};
    const struct {
        const char* name;
        QByteArray description;
    } cases[] = {
        {"entry without a hash", QByteArray(VersionIni(QStringLiteral("1.2.00"), release))
                                     .replace("help\\index.html=", "help\\other.html=")},
        {"two entries for one file",
         VersionIni(QStringLiteral("1.2.00"), {{QStringLiteral("LingtideLevel1.qvl"), "a"},
                                               {QStringLiteral("data\\LingtideLevel1.qvl"), "b"}})},
        {"an entry onto another's backup",
         VersionIni(QStringLiteral("1.2.00"), {{QStringLiteral("data\\words.qvl"), "a"},
                                               {QStringLiteral("data\\words.qvl.tmp"), "b"}})},
    };
    const Snapshot before = Files(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
        server.Put(QStringLiteral("version.ini"), c.description);
        server.Put(QStringLiteral("version.ini.sig"), releaseKey.SignatureFile(c.description));

        EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);
        EXPECT_TRUE(EntryRequests().isEmpty());
        EXPECT_EQ(Files(false), before);
    }
}

TEST_F(UpdateRunTest, ReleaseThatIsNotNewerTouchesNothing) {
    for (const char* version : {"1.1.01", "1.1.00", "1.0.99", "1.1"}) {
        SCOPED_TRACE(version);
        log.clear();
        server.ClearRequests();
        Publish(server, releaseKey, QLatin1String(version),
                {{QStringLiteral("data\\words.qvl"), "new words"}});
        const Snapshot before = Files(false);

        EXPECT_EQ(Run(), UpdateRun::Outcome::NotNewer);

        EXPECT_EQ(Files(false), before);
        EXPECT_TRUE(EntryRequests().isEmpty());
        EXPECT_EQ(log, (QStringList{Msg("Msg01"), Msg("Msg03"), Msg("Msg04")}));
    }
}

TEST_F(UpdateRunTest, ReleaseWithoutFilesEndsQuietly) {
    Publish(server, releaseKey, QStringLiteral("1.2.00"), {});
    server.Put(QStringLiteral("version.ini"), "[App]\r\nVersion=1.2.00\r\n[File]\r\nFiles=;;\r\n");
    server.Put(QStringLiteral("version.ini.sig"),
               releaseKey.SignatureFile("[App]\r\nVersion=1.2.00\r\n[File]\r\nFiles=;;\r\n"));
    EXPECT_EQ(Run(), UpdateRun::Outcome::NoFiles);
    EXPECT_EQ(log.last(), Msg("Msg05"));
    EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
}

TEST_F(UpdateRunTest, GradedVocabulariesLandInTheDataFolderUnderTheLanguagesNames) {
    const struct {
        const char* lang;
        const char* level1;
        const char* level2;
    } cases[] = {
        {"de", "data/LingtideStufe1.qvl", "data/LingtideStufe2.qvl"},
        {"en", "data/LingtideLevel1.qvl", "data/LingtideLevel2.qvl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        WriteConfig(QLatin1String(c.lang));
        folder.Write(QLatin1String(c.level2), "old level 2");
        Publish(server, releaseKey, QStringLiteral("1.2.00"),
                {{QStringLiteral("LingtideLevel1.qvl"), "level 1"},
                 {QStringLiteral("data\\LingtideLevel2.qvl"), "level 2"}});

        EXPECT_EQ(Run(), UpdateRun::Outcome::Updated);

        EXPECT_EQ(folder.Read(QLatin1String(c.level1)), "level 1");
        EXPECT_EQ(folder.Read(QLatin1String(c.level2)), "level 2");
        EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("LingtideLevel1.qvl"))));
        EXPECT_FALSE(QFile::exists(folder.File(QLatin1String(c.level2) + QStringLiteral(".tmp"))));
    }
}

TEST_F(UpdateRunTest, RunningMainProgramIsStoppedBeforeItsFileIsReplaced) {
    for (const char* entry : {"Lingtide", "Lingtide.exe"}) {
        SCOPED_TRACE(entry);
        log.clear();
        WriteConfig(QStringLiteral("en")); // back to the installed version
        const QString file = QLatin1String(entry);
        folder.Write(file, "old program");
        QFile::setPermissions(folder.File(file), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeGroup);
        processes.running = {4242};
        processes.searched.clear();
        QByteArray atStop;
        processes.onAsk = [&] { atStop = folder.Read(file); };
        Publish(server, releaseKey, QStringLiteral("1.2.00"), {{file, "new program"}});

        EXPECT_EQ(Run(), UpdateRun::Outcome::Updated);

        EXPECT_EQ(processes.searched, QStringList{QStringLiteral("Lingtide")});
        EXPECT_EQ(atStop, "old program");
        EXPECT_EQ(folder.Read(file), "new program");
        EXPECT_TRUE(QFile::permissions(folder.File(file)) & QFile::ExeOwner);
        EXPECT_TRUE(log.contains(Msg("Msg16")));
    }
}

TEST_F(UpdateRunTest, CloseDuringATransferBreaksOffTheRunAndPutsBackWhatWasReplaced) {
    folder.Write(QStringLiteral("data/e1.qvl"), "old 1");
    const Snapshot before = Files(false);
    Publish(server, releaseKey, QStringLiteral("1.2.00"),
            {{QStringLiteral("data\\e1.qvl"), "new 1"}, {QStringLiteral("data\\e2.qvl"), "new 2"}});
    server.Stall(QStringLiteral("data/e2.qvl"));

    UpdateRun::Outcome second = UpdateRun::Outcome::Updated;
    const UpdateRun::Outcome outcome = Run(2, [&](UpdateRun& run) {
        UpdateRun* const running = &run;
        QObject::connect(running, &UpdateRun::Logged, running,
                         [&second, running](const QString& text) {
                             if (text != MsgFor("Msg10", QStringLiteral("e1.qvl")))
                                 return;
                             QTimer::singleShot(100, running, [&second, running] {
                                 second = running->Upgrade(); // Upgrade pressed again meanwhile
                                 running->Abort();
                             });
                         });
    });

    EXPECT_EQ(outcome, UpdateRun::Outcome::Failed);
    EXPECT_EQ(second, UpdateRun::Outcome::Ignored);
    EXPECT_EQ(Files(false), before);
    EXPECT_TRUE(log.last().startsWith(MsgFor("Msg06", QStringLiteral("e2.qvl"))));
    EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
}

} // namespace
