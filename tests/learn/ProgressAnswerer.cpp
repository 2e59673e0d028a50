// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressAnswerer: a child process for the progress store's tests. "answer <db> <startMs>"
// answers words in a loop and prints each answer's number once its transaction committed,
// until it is killed; "open <db>" prints the error code that opening gives (0: none).
#include "ProgressStore.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("open")) {
        const ProgressOpenResult opened = ProgressStore::Open(args[2]);
        std::printf("%d\n", static_cast<int>(opened.Error.Kind));
        return 0;
    }
    if (args.size() != 4 || args[1] != QLatin1String("answer")) {
        std::fprintf(stderr, "usage: ProgressAnswerer answer <db> <startMs> | open <db>\n");
        return 1;
    }
    const ProgressOpenResult opened = ProgressStore::Open(args[2]);
    if (opened.Error) {
        std::printf("error %s\n", qPrintable(opened.Error.Detail));
        return 2;
    }
    const qint64 start = args[3].toLongLong();
    for (int i = 0; i < 100000; ++i) {
        const AnswerResult answer =
            opened.Store->Answer(QStringLiteral("kill"), QStringLiteral("w%1").arg(i % 5),
                                 1 + (i * 7) % 4, start + i * FsrsScheduler::MinuteMs);
        if (answer.Error) {
            std::printf("error %s\n", qPrintable(answer.Error.Detail));
            return 3;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
