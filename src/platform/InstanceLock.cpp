// SPDX-License-Identifier: GPL-3.0-or-later
// InstanceLock: flock on an open lock file, which the kernel lets go of when its holder ends.
#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same file at the path and behind the descriptor: not replaced or removed meanwhile.
bool SameFile(int fd, const QByteArray& path) {
    struct stat open {
    }, named{};
    return fstat(fd, &open) == 0 && lstat(path.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens the lock file without following a link; a link in its place is removed first.
int OpenLockFile(const QByteArray& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EACCES) // a lock file of another user's: reading is enough
            fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ELOOP)
            return fd;
        struct stat link {};
        if (lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode) ||
            unlink(path.constData()) != 0)
            return -1;
    }
    return -1;
}

} // namespace

InstanceLock::InstanceLock(const QString& name)
    : fileName_(FileName(name)), folders_{RuntimeFolder()} {}

InstanceLock::InstanceLock(const QString& name, const QStringList& folders)
    : fileName_(FileName(name)), folders_(folders) {}

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::Outcome InstanceLock::LockIn(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName_));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = OpenLockFile(path);
        if (fd < 0)
            return Outcome::Unusable;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            close(fd);
            return held ? Outcome::Held : Outcome::Unusable;
        }
        // A file that was swapped for another while it was opened is tried again.
        if (SameFile(fd, path)) {
            fd_ = fd;
            return Outcome::Locked;
        }
        close(fd);
    }
    return Outcome::Unusable;
}

bool InstanceLock::TryLock() {
    Release();
    for (const QString& folder : std::as_const(folders_)) {
        switch (LockIn(folder)) {
        case Outcome::Locked:
            return true;
        case Outcome::Held:
            return false;
        case Outcome::Unusable: // this folder cannot hold the file (read-only, missing)
            break;
        }
    }
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        close(fd_);
        fd_ = -1;
    }
}

QString InstanceLock::FileName(const QString& name) {
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("lingtide-") + QString::fromLatin1(hash.toHex().left(32)) +
           QStringLiteral(".lock");
}

QString InstanceLock::RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return runtime;
    // A folder of this user's under /tmp; one that is a link or someone else's is not used.
    const QByteArray folder = "/tmp/lingtide-" + QByteArray::number(getuid());
    mkdir(folder.constData(), 0700);
    struct stat info {};
    if (lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid())
        return QFile::decodeName(folder);
    return QDir::tempPath();
}
