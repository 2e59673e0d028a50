// InstanceLock: the locks that keep a second copy of one version, or a second copy on one
// program folder, from starting.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

class InstanceLock {
public:
    // name: "LINGTIDE" followed by the version; the lock file lies in the temporary folder.
    explicit InstanceLock(const QString& name);
    // The lock file lies in the first of these folders that can hold it (made when missing),
    // whatever the temporary folder is: the program folder's data folder, then the per-user
    // one for a folder that cannot be written.
    InstanceLock(const QString& name, const QStringList& folders);
    // False when another running process holds the lock (a lock left by a crash is taken over).
    // When no folder can hold the lock file at all, true: nobody else can hold it either.
    bool TryLock();
    void Release();
    // The lock file's name for a lock name: a hash of it, so that any version text ("/", NUL,
    // any length) gives a plain file name in the temporary folder.
    static QString FileName(const QString& name);

private:
    QString fileName_;
    QStringList folders_;
    std::unique_ptr<QLockFile> file_;
};
