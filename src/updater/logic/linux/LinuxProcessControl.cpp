// SPDX-License-Identifier: GPL-3.0-or-later
// LinuxProcessControl: processes from /proc, stopped with SIGTERM and SIGKILL through pidfds, so
// that a signal never reaches another process that got the number of one that ended.
#include "ProcessControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The real user id from /proc/<pid>/status, or -1 when it cannot be read.
long long RealUid(const QString& procDir) {
    QFile file(procDir + QStringLiteral("/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (;;) {
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            return -1;
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
            bool ok = false;
            const long long uid = fields.value(0).toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
}

// The file name of the process's executable, also after that file was replaced or deleted.
QString ExecutableName(const QString& procDir) {
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return QFileInfo(target).fileName();
}

// Through syscall(): the C library's own wrappers are not declared for C++ in every version.
int PidfdOpen(qint64 pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
}

bool PidfdSignal(int fd, int signal) {
    return ::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0) == 0;
}

bool Matches(qint64 pid, const QString& name, long long uid) {
    const QString dir = QStringLiteral("/proc/%1").arg(pid);
    return RealUid(dir) == uid && ExecutableName(dir).compare(name, Qt::CaseInsensitive) == 0;
}

class LinuxProcessControl : public ProcessControl {
public:
    ~LinuxProcessControl() override {
        for (const int fd : std::as_const(pidfds_))
            ::close(fd);
    }

    QList<qint64> FindByExecutableName(const QString& name) override {
        QList<qint64> result;
        const qint64 self = ::getpid();
        const long long uid = ::getuid();
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool numeric = false;
            const qint64 pid = entry.toLongLong(&numeric);
            if (!numeric || pid == self || !Matches(pid, name, uid))
                continue;
            // Checked again once the handle is held: the handle is then surely this process.
            const int fd = PidfdOpen(pid);
            if (fd < 0)
                continue; // it has ended meanwhile
            if (!Matches(pid, name, uid)) {
                ::close(fd);
                continue;
            }
            Forget(pid);
            pidfds_.insert(pid, fd);
            if (IsRunning(pid))
                result.append(pid);
        }
        return result;
    }

    bool AskToEnd(qint64 pid) override { return Signal(pid, SIGTERM); }
    bool ForceEnd(qint64 pid) override { return Signal(pid, SIGKILL); }

    // A pidfd turns readable when its process has ended (also before the parent collects it).
    bool IsRunning(qint64 pid) override {
        const auto it = pidfds_.constFind(pid);
        if (it == pidfds_.cend())
            return false;
        pollfd waiting{*it, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 0;
    }

private:
    bool Signal(qint64 pid, int signal) {
        const auto it = pidfds_.constFind(pid);
        return it != pidfds_.cend() && PidfdSignal(*it, signal);
    }

    void Forget(qint64 pid) {
        const auto it = pidfds_.constFind(pid);
        if (it != pidfds_.cend()) {
            ::close(*it);
            pidfds_.remove(pid);
        }
    }

    QHash<qint64, int> pidfds_;
};

} // namespace

std::unique_ptr<ProcessControl> CreateProcessControl() {
    return std::make_unique<LinuxProcessControl>();
}
