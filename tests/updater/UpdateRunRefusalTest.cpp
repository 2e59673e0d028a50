// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the update run: releases that are refused before they change anything (not signed by
// the release key, unsafe or clashing entries).
#include "UpdateRunFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every case starts from the same good state: a fresh config, an unsigned old description in the
// data folder and a correctly signed 1.2.00 on the server. Then arrange() spoils one thing, so the
// refusal can be put down to that. The Full cases spoil what the server or the config holds, the
// Saved ones the copy in the data folder.
TEST_F(UpdateRunTest, ReleaseDescriptionThatIsNotSignedByTheReleaseKeyIsRefused) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"}};
    const QByteArray description = VersionIni(QStringLiteral("1.2.00"), release);
    // The replacement works on a copy because replace() edits in place and description must stay
    // the text that was signed. 1.3.00 is still newer than the installed 1.1.01, so the version
    // check cannot be what stops the run.
    const QByteArray changed = QByteArray(description).replace("1.2.00", "1.3.00");
    const ReleaseKey otherKey;
    constexpr auto Full = UpdateRun::StartMode::FullCheck;
    constexpr auto Saved = UpdateRun::StartMode::ReleaseFetched;
    const struct {
        const char* name;
        UpdateRun::StartMode startMode;
        std::function<void()> arrange;
    } cases[] = {
        {"changed after signing", Full,
         [&] { server.Put(QStringLiteral("version.ini"), changed); }},
        {"no signature", Full, [&] { server.Remove(QStringLiteral("version.ini.sig")); }},
        {"signed by another key", Full,
         [&] {
             // A well-formed signature over exactly the served description: nothing but the key is
             // wrong.
             server.Put(QStringLiteral("version.ini.sig"), otherKey.SignatureFile(description));
         }},
        {"signature file not base64", Full,
         [&] { server.Put(QStringLiteral("version.ini.sig"), "not a signature\n"); }},
        {"no release key set", Full,
         [&] { WriteConfig(QStringLiteral("en"), QStringLiteral("")); }},
        {"release key of the wrong size", Full,
         [&] { WriteConfig(QStringLiteral("en"), QStringLiteral("AAAA")); }},
        {"saved copy changed after signing", Saved,
         [&] {
             folder.Write(QStringLiteral("data/version.ini"), changed);
             folder.Write(QStringLiteral("data/version.ini.sig"),
                          releaseKey.SignatureFile(description));
         }},
        {"saved copy without signature", Saved,
         [&] { folder.Write(QStringLiteral("data/version.ini"), description); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.ClearRequests();
        // Two cases write an empty or a short release key, so the usual config has to come back
        // before the next case.
        WriteConfig(QStringLiteral("en"));
        // The first Saved case leaves a genuine signature of description behind. Were it still
        // there, the case without a signature would find a description and signature that match.
        QFile::remove(folder.File(QStringLiteral("data/version.ini.sig")));
        folder.Write(QStringLiteral("data/version.ini"), "[App]\r\nVersion=1.1.01\r\n");
        Publish(server, releaseKey, QStringLiteral("1.2.00"), release);
        c.arrange();
        // Taken after arrange(), which in some cases writes to the program folder itself; from
        // here on no file may change.
        const Snapshot before = Files();

        EXPECT_EQ(Run(c.startMode), UpdateRun::Outcome::Failed);

        EXPECT_EQ(Files(), before); // the saved description too
        EXPECT_TRUE(EntryRequests().isEmpty());
        // This must be an ASSERT, since log[1] is read next. It also pins that the run logs just
        // one entry before the failure.
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(
            log[1].startsWith(Msg("Msg02") + QStringLiteral("\r\n") + Text("Common", "ErrorMsg")))
            << log[1].toStdString();
    }
}

// The release is correctly signed here, so the refusal has to come from checking the entry paths.
// All of them must be checked before the first transfer, or the good entry in front would already
// have been requested.
TEST_F(UpdateRunTest, UnsafeEntryFailsTheRunBeforeAnyDownload) {
    QTemporaryDir outside;
    // The link sits inside the program folder but leads out of it. "linked\evil" has neither ".."
    // nor a root, so its text alone does not show that it would land in the outside folder.
    ASSERT_TRUE(QFile::link(outside.path(), folder.File(QStringLiteral("linked"))));
    // The list covers climbing out with "..", absolute paths in Unix and Windows style, an empty
    // path part, a name that ends in a separator, and paths through the link.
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
        // A file written through the link would turn up here, so the outside folder gets its own
        // check.
        EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        EXPECT_EQ(Installed("Version"), QStringLiteral("1.1.01"));
        ASSERT_FALSE(log.isEmpty());
        // The message quotes the entry as the release spells it, with its backslashes.
        EXPECT_TRUE(log.last().contains(QStringLiteral("\"%1\"").arg(entry)))
            << log.last().toStdString();
    }
}

TEST_F(UpdateRunTest, ReleaseThatCannotBeInstalledSafelyIsRefusedBeforeAnyDownload) {
    const QList<ReleaseFile> release{{QStringLiteral("data\\words.qvl"), "new words"},
                                     {QStringLiteral("help\\index.html"), "new help"}};
    // The first case renames only keys, because the searched text ends in "=", so help\index.html
    // is left without its hash. In the second, a bare LingtideLevel1.qvl is installed into data,
    // so both entries mean data\LingtideLevel1.qvl. In the third, words.qvl.tmp is the name the
    // backup of words.qvl would take.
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
        // This replaces the good description from Publish. The signature is made anew over the
        // replacement, so the run gets past the signature check and has to refuse the entries
        // themselves.
        server.Put(QStringLiteral("version.ini"), c.description);
        server.Put(QStringLiteral("version.ini.sig"), releaseKey.SignatureFile(c.description));

        EXPECT_EQ(Run(), UpdateRun::Outcome::Failed);
        EXPECT_TRUE(EntryRequests().isEmpty());
        EXPECT_EQ(Files(false), before);
    }
}

} // namespace
