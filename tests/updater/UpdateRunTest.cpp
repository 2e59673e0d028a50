// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the update run against an update folder served inside the test, on a temporary
// program folder: releases that are installed, not newer or broken off.
#include "UpdateRunFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Follows a whole successful run: files replaced, backups gone, version and address recorded, and
// the messages in their exact order.
TEST_F(UpdateRunTest, GoodReleaseReplacesFilesDropsBackupsAndRecordsTheVersion) {
    folder.Write(QStringLiteral("tool"), "#!/bin/sh\nexit 1\n");
    // The installed file gets the owner's execute bit so that the check after the run can show
    // that the replacement is executable as well.
    QFile::setPermissions(folder.File(QStringLiteral("tool")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The entries mix an ordinary data file, a name with a space in a subfolder and a file
    // directly in the program folder.
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"},
                                     {QStringLiteral("help\\index.html"), "new help"},
                                     {QStringLiteral("help\\img\\new picture.png"), "png"},
                                     {QStringLiteral("tool"), "#!/bin/sh\nexit 0\n"}};
    Publish(server, releaseKey, QStringLiteral("1.2.00"), release);

    EXPECT_EQ(Run(), UpdateRun::Outcome::Updated);

    for (const ReleaseFile& file : release)
        EXPECT_EQ(folder.Read(ServerName(file.Entry)), file.Body) << file.Entry.toStdString();
    EXPECT_TRUE(QFile::permissions(folder.File(QStringLiteral("tool"))) & QFile::ExeOwner);
    // While a run is under way, the old file is kept under its name plus ".tmp"; after success
    // none of these may remain.
    for (const QString& name : Files().keys())
        EXPECT_FALSE(name.endsWith(QLatin1String(".tmp"))) << name.toStdString();
    EXPECT_EQ(Installed("Version"), QStringLiteral("1.2.00"));
    EXPECT_EQ(Installed("Url"), server.Folder());
    // The saved copy must equal the published description byte for byte, since the signature
    // stored beside it covers exactly those bytes.
    EXPECT_EQ(folder.Read(QStringLiteral("data/version.ini")),
              VersionIni(QStringLiteral("1.2.00"), release));
    EXPECT_FALSE(folder.Read(QStringLiteral("data/version.ini.sig")).isEmpty());

    // One Msg10 appears per file, in the order of the release. It shows the path without the
    // leading data or help folder: data\words.qvl becomes words.qvl, and help\img\new picture.png
    // becomes img\new picture.png.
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

// With ReleaseFetched the run takes the description from the data folder instead of the server, so
// both the description and its signature have to be in place before it starts.
TEST_F(UpdateRunTest, StartedByTheMainProgramUsesItsCheckedCopy) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"}};
    Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
    const QByteArray description = VersionIni(QStringLiteral("1.2.00"), release);
    folder.Write(QStringLiteral("data/version.ini"), description);
    folder.Write(QStringLiteral("data/version.ini.sig"), releaseKey.SignatureFile(description));

    EXPECT_EQ(Run(UpdateRun::StartMode::ReleaseFetched), UpdateRun::Outcome::Updated);
    // The full list of requests holds the data file alone: neither version.ini nor its signature
    // is fetched again.
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("data/words.qvl")});
    EXPECT_EQ(folder.Read(QStringLiteral("data/words.qvl")), "new words");
    // value() returns an empty string when the log is too short, so a missing entry fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(log.value(1), MsgFor("Msg10", QStringLiteral("words.qvl")));
}

// The third of five files fails, so the run has finished files to undo as well as files it has not
// reached.
TEST_F(UpdateRunTest, FailedEntryPutsBackWhatWasReplacedAndRecordsNothing) {
    // The redirect points at e5.qvl, a file the server really has, so following it would bring an
    // answer instead of an error.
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
    // Only e1, e3 and e4 exist beforehand. Undoing therefore means two things: e1 gets its old
    // content back, while e2, which had none, must be deleted.
    folder.Write(QStringLiteral("data/e1.qvl"), "old 1");
    folder.Write(QStringLiteral("data/e3.qvl"), "old 3");
    folder.Write(QStringLiteral("data/e4.qvl"), "old 4");
    // One snapshot serves all cases, because each failed run has to leave the folder as it found
    // it.
    const Snapshot before = Files(false);
    QList<ReleaseFile> release;
    for (int i = 1; i <= 5; ++i)
        release.append({QStringLiteral("data\\e%1.qvl").arg(i), "new " + QByteArray::number(i)});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        log.clear();
        Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
        // This has to follow Publish, which puts up the good e3.qvl that this answer replaces.
        server.Answer(QStringLiteral("data/e3.qvl"), c.status, c.body, c.headers);

        EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);

        // e1 is back, e2 (new in this release) is gone again, e4 and e5 were never fetched (a
        // redirect is not followed: it fails the transfer).
        EXPECT_EQ(Files(false), before);
        const QStringList fetched = EntryRequests();
        EXPECT_EQ(fetched.mid(0, 3),
                  (QStringList{QStringLiteral("data/e1.qvl"), QStringLiteral("data/e2.qvl"),
                               QStringLiteral("data/e3.qvl")}));
        // A followed redirect would show as a fourth request, for data/e5.qvl.
        EXPECT_EQ(fetched.size(), 3);
        ASSERT_FALSE(log.isEmpty());
        // The failure is a single log entry with its parts joined by CRLF: the file that failed,
        // Msg07, then the error text. The reason after that differs by case, so only the start is
        // compared.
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
    // Put after Publish, so the signed description still declares the 9 bytes of "new words" while
    // the server sends 4 MiB.
    server.Put(QStringLiteral("data/words.qvl"), QByteArray(4 * 1024 * 1024, 'x'));

    EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);
    ASSERT_FALSE(log.isEmpty());
    // The limit in the message shows that the size stopped the transfer and not a hash mismatch
    // afterwards.
    EXPECT_TRUE(log.last().contains(QLatin1String("larger than the 9 bytes")))
        << log.last().toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/words.qvl")), "old words");
}

// Installed is 1.1.01. The cases are the same version, a lower last part, a lower middle part that
// 99 at the end cannot outweigh, and a version with fewer parts.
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
        // The description is still fetched and accepted first; Msg04 then ends the run where the
        // file messages would otherwise begin.
        EXPECT_EQ(log, (QStringList{Msg("Msg01"), Msg("Msg03"), Msg("Msg04")}));
    }
}

TEST_F(UpdateRunTest, ReleaseWithoutFilesEndsQuietly) {
    Publish(server, releaseKey, QStringLiteral("1.2.00"), {});
    // "Files=;;" holds separators only, so it must yield no entries rather than empty ones. The
    // signature below is made over the same bytes, and 1.2.00 is newer, so the run gets as far as
    // the file list.
    server.Put(QStringLiteral("version.ini"), "[App]\r\nVersion=1.2.00\r\n[File]\r\nFiles=;;\r\n");
    server.Put(QStringLiteral("version.ini.sig"),
               releaseKey.SignatureFile("[App]\r\nVersion=1.2.00\r\n[File]\r\nFiles=;;\r\n"));
    EXPECT_EQ(Run(), UpdateRun::Outcome::NoFiles);
    EXPECT_EQ(log.last(), Msg("Msg05"));
    // A release without files does not count as installed, so the recorded version stays.
    EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
}

// A release uses the Level names whatever the language; the run maps them to the installed
// language's names. With de, LingtideLevel1.qvl becomes data/LingtideStufe1.qvl. One entry has the
// data folder in its path and the other has not, yet both end up there.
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
        // Besides the language this puts back the installed version. Otherwise the second case
        // would find 1.2.00 already recorded and end as not newer.
        WriteConfig(QLatin1String(c.lang));
        // Only level 2 gets an old file here, so a replacement and a new file are both covered.
        folder.Write(QLatin1String(c.level2), "old level 2");
        Publish(server, releaseKey, QStringLiteral("1.2.00"),
                {{QStringLiteral("LingtideLevel1.qvl"), "level 1"},
                 {QStringLiteral("data\\LingtideLevel2.qvl"), "level 2"}});

        EXPECT_EQ(Run(), UpdateRun::Outcome::Updated);

        EXPECT_EQ(folder.Read(QLatin1String(c.level1)), "level 1");
        EXPECT_EQ(folder.Read(QLatin1String(c.level2)), "level 2");
        // The first entry must not also appear under its literal name in the program folder.
        EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("LingtideLevel1.qvl"))));
        // The backup carries the mapped name, so that is where a leftover would be.
        EXPECT_FALSE(QFile::exists(folder.File(QLatin1String(c.level2) + QStringLiteral(".tmp"))));
    }
}

// Runs once for each file name of the main program; both must lead to a search for the same
// process name, "Lingtide".
TEST_F(UpdateRunTest, RunningMainProgramIsStoppedBeforeItsFileIsReplaced) {
    for (const char* entry : {"Lingtide", "Lingtide.exe"}) {
        SCOPED_TRACE(entry);
        log.clear();
        WriteConfig(QStringLiteral("en")); // back to the installed version
        const QString file = QLatin1String(entry);
        folder.Write(file, "old program");
        QFile::setPermissions(folder.File(file), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeGroup);
        // A made-up process id that the fake process control reports as running.
        processes.running = {4242};
        processes.searched.clear();
        QByteArray atStop;
        // Reads the file at the moment the process is asked to end. Finding "old program" there
        // proves that stopping comes before replacing; checking after the run could not show the
        // order.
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

// Breaks the run off when e1 is already replaced and e2 is still on its way, so there is something
// to put back.
TEST_F(UpdateRunTest, CloseDuringATransferBreaksOffTheRunAndPutsBackWhatWasReplaced) {
    folder.Write(QStringLiteral("data/e1.qvl"), "old 1");
    const Snapshot before = Files(false);
    Publish(server, releaseKey, QStringLiteral("1.2.00"),
            {{QStringLiteral("data\\e1.qvl"), "new 1"}, {QStringLiteral("data\\e2.qvl"), "new 2"}});
    // The stalled answer keeps the run waiting on e2, so only Abort() ends the transfer.
    server.Stall(QStringLiteral("data/e2.qvl"));

    // Starts with a value the check below rejects, so the test fails if the timer never fires.
    UpdateRun::Outcome second = UpdateRun::Outcome::Updated;
    const UpdateRun::Outcome outcome = Run(UpdateRun::StartMode::FullCheck, [&](UpdateRun& run) {
        // The inner lambdas outlive this one, so they carry the pointer by value. They hold second
        // by reference, which is sound because it lives in the test body until Run() has returned.
        UpdateRun* const running = &run;
        QObject::connect(running, &UpdateRun::Logged, running,
                         [&second, running](const QString& text) {
                             // Msg10 for e1 marks the point at which the run moves on to e2; other
                             // messages are ignored.
                             if (text != MsgFor("Msg10", QStringLiteral("e1.qvl")))
                                 return;
                             // The delay lets the run leave the log signal and get into the e2
                             // transfer before it is broken off. With running as context, the
                             // timer does nothing if the run is gone by then.
                             QTimer::singleShot(100, running, [&second, running] {
                                 // Upgrade() has to come before Abort(): the run must still be
                                 // busy for the second call to be ignored.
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
