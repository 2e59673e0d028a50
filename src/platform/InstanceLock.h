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

private:
    std::unique_ptr<QLockFile> file_;
};
