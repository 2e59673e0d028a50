// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the updater's file operations: signatures, entry paths and version comparison.
#include "UpdateEntries.h"
#include "IniFile.h"
#include "ProgramTools.h"
#include "ReleaseKeys.h"
#include "ReleaseSignature.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReleaseSignature, AcceptsOnlyTheExactBytesSignedByTheReleaseKey) {
    const ReleaseKey key;
    const ReleaseKey other;
    const QByteArray data = "[App]\r\nVersion=1.2.00\r\n";
    const QByteArray signature = key.SignatureFile(data);
    // Each row after the first changes one thing against it, the data, the signature file or the
    // key, so a failure points at a single cause.
    const struct {
        const char* name;
        QByteArray data;
        QByteArray sigFile;
        QString key;
        bool valid;
    } cases[] = {
        {"signed bytes", data, signature, key.PublicBase64(), true},
        {"signature with CR LF", data, signature.trimmed() + "\r\n", key.PublicBase64(), true},
        {"one byte more", data + "\r\n", signature, key.PublicBase64(), false},
        {"one byte changed", QByteArray(data).replace("1.2", "1.3"), signature, key.PublicBase64(),
         false},
        {"another key's signature", data, other.SignatureFile(data), key.PublicBase64(), false},
        {"empty signature file", data, "", key.PublicBase64(), false},
        {"signature not base64", data, "@@@@", key.PublicBase64(), false},
        {"signature too short", data, signature.left(40) + "==\n", key.PublicBase64(), false},
        {"no key", data, signature, QString(), false},
        {"key not base64", data, signature, QStringLiteral("not a key!"), false},
        {"key of 16 bytes", data, signature, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="), false},
    };
    for (const auto& c : cases) {
        // A new string for each row, so that a message from one case cannot satisfy the next.
        QString error;
        EXPECT_EQ(VerifyReleaseSignature(c.data, c.sigFile, c.key, &error), c.valid) << c.name;
        // The message is part of the contract: empty on success and filled on every refusal.
        EXPECT_EQ(error.isEmpty(), c.valid) << c.name;
    }
}

// The key shipped in config.ini must be usable, or no release could ever be installed.
TEST(ReleaseSignature, ShippedReleaseKeyIsAnEd25519PublicKey) {
    // Reads the file from the source tree, not a copy made for the test, so a damaged key there
    // shows up here.
    const IniFile config(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/config.ini"));
    const QString key = config.ReadString(QStringLiteral("App"), QStringLiteral("UpdKey"));
    QString error;
    // The signature has the right length of 64 bytes but does not belong to the data. Refusal is
    // therefore expected either way, and it is the message that tells a usable key from a
    // malformed one.
    EXPECT_FALSE(VerifyReleaseSignature("data", QByteArray(64, '\0').toBase64(), key, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not signed by the release key")))
        << error.toStdString();
}

TEST(ReleaseSignature, Sha256IsLowerCaseHex) {
    // The published SHA-256 test value for "abc". The comparison is exact, so upper-case digits
    // would fail.
    EXPECT_EQ(Sha256Hex("abc"),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // Empty input has a full hash of 64 digits as well, so an empty file can be described like any
    // other.
    EXPECT_TRUE(IsSha256Hex(Sha256Hex("")));
    EXPECT_FALSE(IsSha256Hex(QStringLiteral("xyz")));
}

TEST(UpdateEntries, EntryTargets) {
    QTemporaryDir dir;
    // The root ends in a slash, and targets are expected as the root with the relative path
    // directly behind it.
    const QString root = dir.path() + QLatin1Char('/');
    // Backslashes in an entry become slashes in the target. Levels 1 to 3 in these rows go to data
    // even when listed without a folder, and take the level name if it is a plain file name:
    // "data\LingtideLevel2.qvl" with "LingtideStufe2" ends as "data/LingtideStufe2.qvl". An
    // unusable level name does not refuse the entry but leaves the listed name.
    const struct {
        const char* entry;
        const char* lang;
        const char* levelName;
        const char* target; // relative to the program folder; nullptr: refused
    } cases[] = {
        {"Lingtide", "en", "", "Lingtide"},
        {"data\\words.qvl", "en", "", "data/words.qvl"},
        {"help\\img\\a b.png", "en", "", "help/img/a b.png"},
        {"LingtideLevel2.qvl", "en", "LingtideLevel2", "data/LingtideLevel2.qvl"},
        {"data\\LingtideLevel2.qvl", "de", "LingtideStufe2", "data/LingtideStufe2.qvl"},
        {"LingtideLevel3.qvl", "DE", "LingtideStufe3", "data/LingtideStufe3.qvl"},
        {"LingtideLevel3.qvl", "", "LingtideLevel3", "data/LingtideLevel3.qvl"},
        // A language file without the name, or with one that is not a plain file name.
        {"LingtideLevel1.qvl", "de", "", "data/LingtideLevel1.qvl"},
        {"LingtideLevel1.qvl", "de", "..\\..\\x", "data/LingtideLevel1.qvl"},
        // Not a graded vocabulary: other folder, other name.
        {"help\\LingtideLevel1.qvl", "de", "LingtideStufe1", "help/LingtideLevel1.qvl"},
        {"LingtideLevel5.qvl", "de", "LingtideStufe5", "LingtideLevel5.qvl"},
        {"..\\..\\evil", "en", "", nullptr},
        {"data\\..\\..\\evil", "en", "", nullptr},
        {"data\\.\\x", "en", "", nullptr},
        {"\\evil", "en", "", nullptr},
        {"/etc/evil", "en", "", nullptr},
        {"C:\\evil", "en", "", nullptr},
        {"data\\\\x", "en", "", nullptr},
        {"data\\", "en", "", nullptr},
        {"data\\x\ty", "en", "", nullptr},
    };
    for (const auto& c : cases) {
        QString error;
        const QString target = EntryTarget(QString::fromUtf8(c.entry), root, QLatin1String(c.lang),
                                           QLatin1String(c.levelName), &error);
        if (c.target) {
            EXPECT_EQ(target, root + QLatin1String(c.target)) << c.entry;
        } else {
            // A refused entry gives an empty target, which callers can test for, and a message
            // that quotes the entry as it was listed.
            EXPECT_TRUE(target.isEmpty()) << c.entry;
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.entry))) << error.toStdString();
        }
    }
}

TEST(UpdateEntries, VersionsCompareAsText) {
    // Characters are compared from the left and numbers are not read as numbers: "1.10" against
    // "1.9" is decided by "1" before "9", so it is not newer. Parts therefore need a fixed width,
    // as in "1.1.09" and "1.1.10". Case is ignored: "a" stays before "B", though its character
    // code is higher. A longer text with the same beginning is newer, and so is any version in
    // these rows when none is installed.
    const struct {
        const char* release;
        const char* installed;
        bool newer;
    } cases[] = {
        {"1.1.10", "1.1.09", true},
        {"1.10", "1.9", false},
        {"1.1.01", "1.1.01", false},
        {"1.1.01", "", true},
        {"", "", false},
        {"1.1.01b", "1.1.01A", true},
        {"1.1.01a", "1.1.01B", false},
        {"1.1.01.1", "1.1.01", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewVersionAvailable(QLatin1String(c.release), QLatin1String(c.installed)),
                  c.newer)
            << c.release << " vs " << c.installed;
}

// Only an installation without an update address and without a record gets the first version.
TEST(UpdateEntries, FirstRunVersionIsRecordedOnlyWhereThereIsNone) {
    // An empty optional means that nothing is to be written, which differs from writing an empty
    // version. Spaces and tabs count as no value, for the address and for the record alike.
    const struct {
        const char* link;
        const char* recorded;
        std::optional<QString> record;
    } cases[] = {
        {"", "", QStringLiteral("1.1.01")},
        {" \t", "  ", QStringLiteral("1.1.01")},
        {"", "1.2.00", std::nullopt}, // never rolled back
        {"http://example.org/upd/", "", std::nullopt},
        {"http://example.org/upd/", "1.2.00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstRunVersionRecord(QLatin1String(c.link), QLatin1String(c.recorded)), c.record)
            << c.link << " / " << c.recorded;
}

TEST(UpdateEntries, EntryAddressAndDisplayName) {
    // The "#" has to be sent as "%23", since a plain one would start a fragment and cut the file
    // name short.
    EXPECT_EQ(EntryUrl(QStringLiteral("http://h/upd/"), QStringLiteral("help\\img\\a b#1.png")),
              QUrl(QStringLiteral("http://h/upd/help/img/a%20b%231.png")));
    // Just the first folder is dropped; deeper ones stay, and a name without a folder is shown as
    // it is.
    EXPECT_EQ(EntryDisplayName(QStringLiteral("help\\img\\a.png")), QStringLiteral("img\\a.png"));
    EXPECT_EQ(EntryDisplayName(QStringLiteral("Lingtide")), QStringLiteral("Lingtide"));
}

// A backup that cannot be put back must not keep the others from being put back.
TEST(UpdateEntries, RestoreBackupsGoesOnAfterAFailure) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    const QString created = dir.filePath(QStringLiteral("c"));
    // Each file holds its own path as its content, so the end of the test can tell which file now
    // lies at "b". The backup of "a" exists, but "a" itself does not yet.
    for (const QString& path :
         {a + QStringLiteral(".tmp"), b, b + QStringLiteral(".tmp"), created}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    QDir().mkpath(a); // a folder where the backup should go back: cannot be deleted as a file
    QString error;
    // The backup of "a" comes first in the list, so its failure happens before "b" has its turn.
    // The call must report that failure and still put "b" back and delete the created file.
    EXPECT_FALSE(RestoreBackups({a + QStringLiteral(".tmp"), b + QStringLiteral(".tmp")}, {created},
                                &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(a)));
    QFile restored(b);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    // The content is the path of the backup, which proves that it replaced the "b" that was
    // already there.
    EXPECT_EQ(restored.readAll(), (b + QStringLiteral(".tmp")).toUtf8());
    EXPECT_FALSE(QFile::exists(created));
}

} // namespace
