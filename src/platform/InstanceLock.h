// SPDX-License-Identifier: GPL-3.0-or-later
// InstanceLock: the locks that keep a second copy of one version, or a second copy on one
// data folder, from starting.
#pragma once

#include <QString>
#include <QStringList>

class InstanceLock {
public:
    // name: "LINGTIDE" followed by the version; one per user session: the lock file lies in
    // RuntimeFolder(), whatever TMPDIR is.
    explicit InstanceLock(const QString& name);
    // The lock file lies in the first of these folders that can hold it (made when missing),
    // whatever the temporary folder is: the data folder in use, then the per-user one.
    InstanceLock(const QString& name, const QStringList& folders);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another running process holds the lock. The lock is an advisory lock on the
    // open file, which ends with its holder: an empty or stale lock file, or one left by a
    // copy that was killed, is taken over; a symbolic link in its place is removed, never
    // followed. When no folder can hold the lock file at all, true: nobody else can hold it
    // either.
    bool TryLock();
    void Release();
    // The lock file's name for a lock name: a hash of it, so that any version text ("/", NUL,
    // any length) gives a plain file name.
    static QString FileName(const QString& name);
    // The user session's folder for the instance lock: $XDG_RUNTIME_DIR when it is set, else
    // a folder of the user's own under /tmp (made with access for the user alone).
    static QString RuntimeFolder();

private:
    enum class Outcome { Locked, Held, Unusable };
    Outcome LockIn(const QString& folder);

    QString fileName_;
    QStringList folders_;
    int fd_ = -1;
};
