// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSyncWriter: a child process for the sync tests. "<db> <folder> <device> <startMs>
// <history>" gives the store `history` answers when it has none, turns sync on (the whole log
// goes into the device file in large writes), prints "synced", then answers words in a loop
// and prints each answer's number once it is committed, until it is killed.
#include "ProgressStore.h"
#include "ProgressSync.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: ProgressSyncWriter <db> <folder> <device> <startMs> <n>\n");
        return 1;
    }
    const ProgressOpenResult opened = ProgressStore::Open(args[1]);
    if (opened.Error) {
        std::printf("error %s\n", qPrintable(opened.Error.Detail));
        return 2;
    }
    ProgressStore& store = *opened.Store;
    const qint64 start = args[4].toLongLong();
    const int history = args[5].toInt();
    if (store.ReviewLog().empty()) {
        std::vector<ReviewEntry> entries;
        for (int i = 0; i < history; ++i)
            entries.push_back({QStringLiteral("kill"), QStringLiteral("h%1").arg(i % 500),
                               1 + i % 4, start - (history - i) * FsrsScheduler::MinuteMs});
        store.AddReviews(entries);
    }
    ProgressSync sync(store, args[2], args[3], [] { return QDateTime::currentMSecsSinceEpoch(); });
    if (sync.Start()) {
        std::printf("error start\n");
        return 3;
    }
    std::printf("synced\n");
    std::fflush(stdout);
    for (int i = 0; i < 100000; ++i) {
        const AnswerResult answer =
            store.Answer(QStringLiteral("kill"), QStringLiteral("w%1").arg(i % 7), 1 + (i * 5) % 4,
                         start + i * FsrsScheduler::MinuteMs);
        if (answer.Error) {
            std::printf("error %s\n", qPrintable(answer.Error.Detail));
            return 4;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
