// InstanceLock: the system-wide lock that keeps a second copy of one version from starting.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class InstanceLock {
public:
    // name: "LINGTIDE" followed by the version; the lock file lies in the temporary folder.
    explicit InstanceLock(const QString& name);
    // False when another running process holds the lock (a lock left by a crash is taken over).
    bool TryLock();
    void Release();
    // The lock file's name for a lock name: a hash of it, so that any version text ("/", NUL,
    // any length) gives a plain file name in the temporary folder.
    static QString FileName(const QString& name);

private:
    std::unique_ptr<QLockFile> file_;
};
