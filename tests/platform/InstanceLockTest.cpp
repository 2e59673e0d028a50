// SPDX-License-Identifier: GPL-3.0-or-later
// InstanceLock: any version text gives a usable lock, one per name.
#include "InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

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

// What a start may find at the lock's name: an empty file, one a killed copy left (with its
// old process number), a symbolic link (to nowhere, or to a file it must not touch). None of
// them blocks the start, and the link's target is left as it was.
TEST(InstanceLockTest, LeftoverFilesAndLinksNeverBlockAStart) {
    QTemporaryDir dir;
    const QString name = QStringLiteral("LINGTIDE leftovers");
    const QString path = dir.filePath(InstanceLock::FileName(name));
    const QString target = dir.filePath(QStringLiteral("target"));
    const std::function<void()> leftovers[] = {
        [&] { QFile(path).open(QIODevice::WriteOnly); },
        [&] {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("999999\nLingtide\nhost\n");
        },
        [&] { ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), path)); },
        [&] {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep");
            file.close();
            ASSERT_TRUE(QFile::link(target, path));
        },
    };
    for (const auto& leave : leftovers) {
        QFile::remove(path);
        leave();
        InstanceLock lock(name, {dir.path()});
        EXPECT_TRUE(lock.TryLock());
        InstanceLock second(name, {dir.path()});
        EXPECT_FALSE(second.TryLock());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
    }
    EXPECT_EQ(QFileInfo(target).size(), 4);
}

// A copy killed while holding the lock leaves its file; the next start takes the lock over.
TEST(InstanceLockTest, ALockOfAKilledCopyIsTakenOver) {
    QTemporaryDir dir;
    const QString name = QStringLiteral("LINGTIDE killed");
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock(name, {dir.path()});
        const char taken = lock.TryLock() ? 'y' : 'n';
        if (write(held[1], &taken, 1) != 1 || taken != 'y')
            _exit(1);
        pause(); // held until killed
        _exit(0);
    }
    close(held[1]);
    char taken = 0;
    ASSERT_EQ(read(held[0], &taken, 1), 1) << "the child says once it holds the lock";
    close(held[0]);
    ASSERT_EQ(taken, 'y');
    InstanceLock mine(name, {dir.path()});
    EXPECT_FALSE(mine.TryLock());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(InstanceLock::FileName(name))));
    EXPECT_TRUE(mine.TryLock());
}

// The instance lock lies in the session's runtime folder, so that copies with different
// TMPDIR values meet there; without one, in a folder of the user's own under /tmp.
TEST(InstanceLockTest, TheInstanceLockFollowsTheRuntimeFolderNotTmpdir) {
    QTemporaryDir dir;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
    const QString name = QStringLiteral("LINGTIDE") + QUuid::createUuid().toString();
    qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("run")));
    qputenv("TMPDIR", dir.filePath(QStringLiteral("a")).toLocal8Bit());
    InstanceLock first(name);
    ASSERT_TRUE(first.TryLock());
    qputenv("TMPDIR", dir.filePath(QStringLiteral("b")).toLocal8Bit());
    InstanceLock second(name);
    EXPECT_FALSE(second.TryLock());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("run/")) + InstanceLock::FileName(name)));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::RuntimeFolder(), QStringLiteral("/tmp/lingtide-%1").arg(getuid()));
    EXPECT_EQ(QFileInfo(InstanceLock::RuntimeFolder()).permissions() & 0x0077, 0);
    for (const auto& [variable, value] :
         {std::pair{"XDG_RUNTIME_DIR", runtime}, {"TMPDIR", tmpdir}}) {
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }
}
