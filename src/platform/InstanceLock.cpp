// InstanceLock: a QLockFile, which knows the holder's process and so survives crashes.
#include "InstanceLock.h"

#include <QDir>

InstanceLock::InstanceLock(const QString& name)
    : file_(std::make_unique<QLockFile>(QDir::temp().filePath(name))) {
    file_->setStaleLockTime(0); // only a dead holder makes the lock stale, never its age
}

bool InstanceLock::TryLock() {
    return file_->tryLock(0);
}

void InstanceLock::Release() {
    file_->unlock();
}
