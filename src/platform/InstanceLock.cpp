// InstanceLock: a QLockFile, which knows the holder's process and so survives crashes.
#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>

InstanceLock::InstanceLock(const QString& name)
    : file_(std::make_unique<QLockFile>(QDir::temp().filePath(FileName(name)))) {
    file_->setStaleLockTime(0); // only a dead holder makes the lock stale, never its age
}

bool InstanceLock::TryLock() {
    return file_->tryLock(0);
}

void InstanceLock::Release() {
    file_->unlock();
}

QString InstanceLock::FileName(const QString& name) {
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("lingtide-") + QString::fromLatin1(hash.toHex().left(32)) +
           QStringLiteral(".lock");
}
