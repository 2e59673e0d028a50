// InstanceLock: any version text gives a usable lock, one per name.
#include "InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

// A "/" in the version made the lock fail, and the program claimed it was already running.
TEST(InstanceLockTest, AnyVersionTextGivesAWorkingLockOfItsOwn) {
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString versions[] = {QStringLiteral("1.0/beta"),
                                QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"),
                                QString(300, QChar(u'9')), QStringLiteral("../..")};
    for (const QString& version : versions) {
        const QString name = QStringLiteral("LINGTIDE") + unique + version;
        const QString file = InstanceLock::FileName(name);
        EXPECT_FALSE(file.contains(QChar(u'/')));
        EXPECT_FALSE(file.contains(QChar(u'\0')));
        EXPECT_LT(file.size(), 64);
        InstanceLock first(name);
        ASSERT_TRUE(first.TryLock()) << version.size();
        InstanceLock second(name);
        EXPECT_FALSE(second.TryLock());
        InstanceLock other(name + QStringLiteral("x"));
        EXPECT_TRUE(other.TryLock());
        other.Release();
        first.Release();
        EXPECT_TRUE(second.TryLock());
        second.Release();
    }
}

// The folder lock lies in the folder it is given, not in TMPDIR, so copies started with
// different temporary folders still meet; a folder that cannot hold it passes to the next.
TEST(InstanceLockTest, AFolderLockIgnoresTmpdirAndFallsBackWhenTheFolderCannotHoldIt) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    // Below a plain file no folder can be made, even by root.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString readOnly = dir.filePath(QStringLiteral("plain/data"));
    const QString perUser = dir.filePath(QStringLiteral("per-user"));
    const QString name = QStringLiteral("LINGTIDE folder /opt/lingtide");

    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp-a")).toLocal8Bit());
    InstanceLock first(name, {data, perUser});
    ASSERT_TRUE(first.TryLock());
    qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp-b")).toLocal8Bit());
    InstanceLock second(name, {data, perUser});
    EXPECT_FALSE(second.TryLock());
    EXPECT_TRUE(QFile::exists(QDir(data).filePath(InstanceLock::FileName(name))));

    InstanceLock fallback(name + QStringLiteral("2"), {readOnly, perUser});
    ASSERT_TRUE(fallback.TryLock());
    InstanceLock fallbackSecond(name + QStringLiteral("2"), {readOnly, perUser});
    EXPECT_FALSE(fallbackSecond.TryLock());
    EXPECT_TRUE(QFile::exists(QDir(perUser).filePath(InstanceLock::FileName(name + u'2'))));
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    QFile::setPermissions(readOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
