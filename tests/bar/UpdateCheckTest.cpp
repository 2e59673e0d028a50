// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the update check against a small HTTP server in the test.
#include "UpdateCheck.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QByteArray releaseNewer = "[App]\r\nVersion=1.1.02\r\n[File]\r\nFiles=Lingtide;qvl\r\n";
// The description on disk before a check starts. Failure tests compare the file with these bytes
// to show that it was left alone.
const QByteArray goodOld = "[App]\r\nVersion=1.0.00\r\n";
const QByteArray signature = "c2lnbmF0dXJl\n";

// Joins a program folder on disk with a local server that the language file points at, so
// RunUpdateCheck goes the whole way from the settings through HTTP to the saved file.
class UpdateCheck : public ::testing::Test {
protected:
    UpdateCheck() : context(folder.Path()) {
        // The link can only be built at run time, from server.Base(), and the file must be written
        // before OpenLanguageFile below. An UpdLink in data/config.ini takes precedence over this
        // one.
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Common]\r\nUpdLink=" + server.Base().toUtf8() + "/upd\r\n");
        folder.Write(QStringLiteral("data/version.ini"), goodOld);
        context.OpenConfigFile();
        context.OpenLanguageFile(QStringLiteral("en"));
        // Has to stay well above the delay of 300 in EventsFlowWhileWaiting, or that check would
        // end in a timeout.
        http.SetTimeout(5000);
        // One registration serves repeated requests: a test that loops over several descriptions
        // fetches the signature again for each, and a check without a signature fails.
        server.Serve("/upd/version.ini.sig", {TestHttpServer::Answer(200, signature)});
    }

    QByteArray Saved() const { return folder.Read(QStringLiteral("data/version.ini")); }

    // The order of these members matters: context is built from folder.Path(), so folder must be
    // declared before it.
    TestHttpServer server;
    TestProgramFolder folder;
    ProgramContext context;
    HttpClient http;
};

TEST_F(UpdateCheck, ComparesTheSavedReleaseWithTheInstalledVersion) {
    // The installed version is the same for all rows. Section and key names match in any case, and
    // a byte-order mark or bare LF line ends do no harm. 1.1.10 is newer than 1.1.01 because the
    // fifth character decides, "1" against "0".
    const struct {
        int status;
        QByteArray body;
        UpdateCheckResult::Kind kind;
    } cases[] = {
        {200, releaseNewer, UpdateCheckResult::Newer},
        {200, "[App]\r\nVersion=1.1.01\r\n", UpdateCheckResult::NotNewer},
        {200, "[APP]\r\nversion=1.1.00\r\n", UpdateCheckResult::NotNewer},
        {200, "\xEF\xBB\xBF[App]\nVersion=1.1.10\n", UpdateCheckResult::Newer},
    };
    for (const auto& c : cases) {
        server.Serve("/upd/version.ini", {TestHttpServer::Answer(c.status, c.body)});
        const UpdateCheckResult result = RunUpdateCheck(context, http);
        EXPECT_EQ(result.Result, c.kind) << c.body.toStdString() << result.Error.toStdString();
        // The description is saved even when it is not newer, and byte for byte, with its
        // byte-order mark and line ends.
        EXPECT_EQ(Saved(), c.body);
        EXPECT_EQ(folder.Read(QStringLiteral("data/version.ini.sig")), signature);
    }
}

// A failed answer, or a page that is no release description, must not pass for "no newer
// release", and must not replace the description saved before.
TEST_F(UpdateCheck, FailuresKeepTheSavedFile) {
    // Rows hold the complete raw answer, so the last one can leave out the length. The 500 row
    // carries a well-formed, higher version: the status must decide before the body is looked at.
    // The row with a NUL gives its size explicitly, because a QByteArray made from a plain literal
    // would stop at the NUL.
    const struct {
        QByteArray answer;
        const char* errorPart;
    } cases[] = {
        {TestHttpServer::Answer(404, "<html>Not Found</html>"), "Not Found"},
        {TestHttpServer::Answer(500, "[App]\r\nVersion=9.9.99\r\n"), "Internal Server Error"},
        {TestHttpServer::Answer(200, "<html><body>Please log in</body></html>"), "not a release"},
        {TestHttpServer::Answer(200, ""), "not a release"},
        {TestHttpServer::Answer(304, ""), "304"},
        // Versions that are no version: markup, a NUL with binary after it, too long, empty.
        {TestHttpServer::Answer(200, "<html>\n[App]\nVersion=<b>Sign in</b>\n"), "not a release"},
        {TestHttpServer::Answer(200, QByteArray("[App]\r\nVersion=9.9\0\x01\xFF\r\n", 20)),
         "not a release"},
        {TestHttpServer::Answer(200, "[App]\r\nVersion=" + QByteArray(33, '9') + "\r\n"),
         "not a release"},
        {TestHttpServer::Answer(200, "[App]\r\nVersion= \r\n"), "not a release"},
        // Over 64 KiB, with and without a length up front: aborted while it arrives.
        {TestHttpServer::Answer(200, "[App]\r\nVersion=9.9.99\r\n" + QByteArray(200'000, ';')),
         "too large"},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n[App]\r\nVersion=9.9.99\r\n" +
             QByteArray(2'000'000, ';'),
         "too large"},
    };
    // The rows share one folder, so a row that wrongly saved its answer would also make the rows
    // after it fail.
    for (const auto& c : cases) {
        server.Serve("/upd/version.ini", {c.answer});
        const UpdateCheckResult result = RunUpdateCheck(context, http);
        EXPECT_EQ(result.Result, UpdateCheckResult::Failed) << c.answer.toStdString();
        EXPECT_TRUE(result.Error.contains(QLatin1String(c.errorPart), Qt::CaseInsensitive))
            << result.Error.toStdString();
        EXPECT_EQ(Saved(), goodOld);
    }
    // The longest version allowed: 32 characters pass here, while the row with 33 above is
    // refused.
    EXPECT_TRUE(IsReleaseDescription("[App]\r\nVersion=" + QByteArray(32, 'a') + "\r\n"));
    EXPECT_TRUE(IsReleaseDescription("[App]\r\nVersion=1.2-rc_3\r\n"));

    // Without its signature the updater would refuse the release: nothing is saved.
    server.Serve("/upd/version.ini", {TestHttpServer::Answer(200, releaseNewer)});
    // Replaces the fixture's good signature. The description is valid and newer this time, so the
    // missing signature alone causes the failure.
    server.Serve("/upd/version.ini.sig", {TestHttpServer::Answer(404, "Not Found")});
    const UpdateCheckResult result = RunUpdateCheck(context, http);
    EXPECT_EQ(result.Result, UpdateCheckResult::Failed);
    EXPECT_TRUE(result.Error.contains(QLatin1String("version.ini.sig")))
        << result.Error.toStdString();
    EXPECT_EQ(Saved(), goodOld);
}

// The bar keeps stepping while the check waits, and a second request meanwhile is refused.
TEST_F(UpdateCheck, EventsFlowWhileWaiting) {
    // The answer is held back for 300 while the timer fires every 20, which leaves room for about
    // 15 ticks. The test asks for 5, so a slow machine still passes.
    server.Serve("/upd/version.ini", {TestHttpServer::Answer(200, releaseNewer), 300});
    int ticks = 0;
    bool busySeen = false;
    HttpClient::Reply nested;
    QTimer timer;
    timer.setInterval(20);
    // Runs inside RunUpdateCheck, from the events it processes while it waits. Only the first tick
    // sends the nested request, at a moment when the outer one is still unanswered.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (ticks++ == 0) {
            busySeen = http.Busy();
            nested = http.Get(QUrl(server.Base() + QStringLiteral("/upd/version.ini")));
        }
    });
    // Must start before the check, which does not return until it has its result.
    timer.start();
    const UpdateCheckResult result = RunUpdateCheck(context, http);
    EXPECT_EQ(result.Result, UpdateCheckResult::Newer) << result.Error.toStdString();
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(busySeen);
    // The nested request has to come back at once with an error instead of queueing or disturbing
    // the outer one, which still ends as Newer.
    EXPECT_FALSE(nested.Ok);
    EXPECT_FALSE(nested.Error.isEmpty());
    // A nested request that got through to the server would make this 3.
    EXPECT_EQ(server.paths.size(), 2); // the description and its signature
}

TEST_F(UpdateCheck, AnUnwritableDataFolderFails) {
    server.Serve("/upd/version.ini", {TestHttpServer::Answer(200, releaseNewer)});
    const QString data = folder.DataFolder();

    // Read-only for an ordinary user; the administrator writes anyway, so that case is skipped.
    if (geteuid() != 0) {
        // Without the write permission no file can be created or replaced in the folder, but
        // Saved() can still read from it.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
        const UpdateCheckResult result = RunUpdateCheck(context, http);
        // Given back before the expectations, because the second half of the test has to remove a
        // file and create a folder in here.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(result.Result, UpdateCheckResult::Failed);
        EXPECT_TRUE(result.Error.contains(QLatin1String("version.ini")))
            << result.Error.toStdString();
        EXPECT_EQ(Saved(), goodOld);
    }

    // A folder where the file should be cannot be replaced by anyone.
    QFile::remove(context.VersionPath());
    // Works only after the remove above, since mkdir fails on a name that is taken.
    ASSERT_TRUE(QDir().mkdir(context.VersionPath()));
    const UpdateCheckResult result = RunUpdateCheck(context, http);
    EXPECT_EQ(result.Result, UpdateCheckResult::Failed);
    EXPECT_TRUE(result.Error.contains(QLatin1String("version.ini"))) << result.Error.toStdString();
}

TEST_F(UpdateCheck, TheUpdateAddress) {
    const QString base = server.Base();
    // A link in the settings wins over the one in the language file; a blank one counts as absent.
    // Spaces around a link are cut off and a closing slash is added only where it is missing. With
    // no link at all the result stays empty and does not become "/".
    const struct {
        QByteArray config;
        QByteArray lang;
        QString url;
    } cases[] = {
        {"", "http://lang.example/upd", QStringLiteral("http://lang.example/upd/")},
        {"", "http://lang.example/upd/", QStringLiteral("http://lang.example/upd/")},
        {"http://maker.example/x", "http://lang.example/upd/",
         QStringLiteral("http://maker.example/x/")},
        {"  ", " http://lang.example/upd ", QStringLiteral("http://lang.example/upd/")},
        {"", "", QString()},
    };
    for (const auto& c : cases) {
        // Both files are rewritten without opening them again through the context, so
        // UpdateFolderUrl has to see their present contents.
        folder.Write(QStringLiteral("data/config.ini"),
                     "[App]\r\nVersion=1.1.01\r\nUpdLink=" + c.config + "\r\n");
        folder.Write(QStringLiteral("lang/English.lng"), "[Common]\r\nUpdLink=" + c.lang + "\r\n");
        EXPECT_EQ(UpdateFolderUrl(context), c.url)
            << c.config.toStdString() << c.lang.toStdString();
    }
    EXPECT_EQ(UpdaterPath(context), folder.Path() + QStringLiteral("LingtideUpd"));
}

// Only web addresses are fetched: a settings file must not make the check read a local file.
TEST_F(UpdateCheck, RefusesAddressesThatAreNotWeb) {
    // The saved file already describes a newer release, so a check that fell back on it after a
    // refused address would report Newer and not Failed.
    folder.Write(QStringLiteral("data/version.ini"), releaseNewer);
    for (const char* link : {"", "file:///", "ftp://127.0.0.1/upd/"}) {
        folder.Write(QStringLiteral("data/config.ini"),
                     QByteArray("[App]\r\nVersion=1.1.01\r\nUpdLink=") + link + "\r\n");
        // With an empty link in the settings the language file would supply the test server's
        // address, so its link has to go too. The other rows need no such step, as their own link
        // wins.
        if (!*link)
            folder.Write(QStringLiteral("lang/English.lng"), "[Common]\r\n");
        const UpdateCheckResult result = RunUpdateCheck(context, http);
        EXPECT_EQ(result.Result, UpdateCheckResult::Failed) << link;
        EXPECT_FALSE(result.Error.isEmpty()) << link;
    }
    EXPECT_TRUE(server.paths.isEmpty());
}

TEST(NewVersionAvailable, ComparesTextCharacterByCharacter) {
    // The first difference decides, with no regard to numeric value: "1.1.10" against "1.1.9"
    // compares "1" with "9" and is not newer. Parts of a version therefore need the same number of
    // digits to sort as numbers do. If one text is the beginning of the other, the longer one is
    // newer, so an empty text loses to "1.1.01".
    const struct {
        const char* release;
        const char* installed;
        bool newer;
    } cases[] = {
        {"1.1.02", "1.1.01", true},
        {"1.1.01", "1.1.01", false},
        {"1.1.00", "1.1.01", false},
        {"1.1.10", "1.1.9", false},
        {"1.1.09", "1.1.10", false},
        {"1.1.02.1", "1.1.02", true},
        {"1.1.02b", "1.1.02A", true},
        {"1.1.02A", "1.1.02a", false},
        {"1.1.02a", "1.1.02B", false},
        {"", "1.1.01", false},
        {"1.1.01", "", true},
        // Letters compare as capitals, so "_" (between "Z" and "a") sorts after them.
        {"1.1.02_", "1.1.02a", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewVersionAvailable(QLatin1String(c.release), QLatin1String(c.installed)),
                  c.newer)
            << c.release << " vs " << c.installed;
}

} // namespace
