// SPDX-License-Identifier: GPL-3.0-or-later
// FileSizeLimit: runs code in a child process whose files cannot grow past a limit, the way a
// full disk refuses them, so that write errors are tested without root or a small file system.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildOutcome {
    int Code = -1; // the exit code, -1 when the child did not exit normally
    QString Text;  // what the child reported
};

// work runs in a forked child with RLIMIT_FSIZE set to limit and SIGXFSZ ignored, so that an
// oversized write fails with EFBIG instead of killing the process. It returns the exit code and
// fills the text sent back to the parent.
inline ChildOutcome RunWithFileSizeLimit(rlim_t limit, const std::function<int(QString*)>& work) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
        QString text;
        const int code = work(&text);
        const QByteArray bytes = text.toUtf8();
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n =
                ::write(fds[1], bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(bytes)};
}
