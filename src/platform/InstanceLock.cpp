// InstanceLock: a QLockFile, which knows the holder's process and so survives crashes.
#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

std::unique_ptr<QLockFile> LockFileIn(const QString& folder, const QString& fileName) {
    auto file = std::make_unique<QLockFile>(QDir(folder).filePath(fileName));
    file->setStaleLockTime(0); // only a dead holder makes the lock stale, never its age
    return file;
}

} // namespace

InstanceLock::InstanceLock(const QString& name)
    : fileName_(FileName(name)), file_(LockFileIn(QDir::tempPath(), fileName_)) {}

InstanceLock::InstanceLock(const QString& name, const QStringList& folders)
    : fileName_(FileName(name)), folders_(folders) {}

bool InstanceLock::TryLock() {
    if (folders_.isEmpty())
        return file_->tryLock(0);
    for (const QString& folder : std::as_const(folders_)) {
        QDir().mkpath(folder);
        file_ = LockFileIn(folder, fileName_);
        if (file_->tryLock(0))
            return true;
        if (file_->error() == QLockFile::LockFailedError)
            return false;
        // This folder cannot hold the file (read-only, missing); the next one may.
    }
    file_.reset();
    return true;
}

void InstanceLock::Release() {
    if (file_)
        file_->unlock();
}

QString InstanceLock::FileName(const QString& name) {
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("lingtide-") + QString::fromLatin1(hash.toHex().left(32)) +
           QStringLiteral(".lock");
}
