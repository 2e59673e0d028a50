// SPDX-License-Identifier: GPL-3.0-or-later
// FuzzSupport: what the fuzz targets share: a scratch folder and a check that stops the run.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

// A folder for the files one target writes, in memory where the system offers that so that
// millions of runs do not wear a disk; removed when the run ends normally.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        path_ = base + QStringLiteral("/lingtide-fuzz-%1-%2")
                           .arg(QLatin1String(name))
                           .arg(QCoreApplication::applicationPid());
        QDir().mkpath(path_);
    }
    ~ScratchFolder() { QDir(path_).removeRecursively(); }
    QString Path() const { return path_; }
    QString File(const char* name) const { return path_ + u'/' + QLatin1String(name); }

private:
    QString path_;
};

inline void WriteWhole(const QString& path, const char* data, qsizetype size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        std::abort();
}

// A broken promise of the code under test: libFuzzer saves the input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
