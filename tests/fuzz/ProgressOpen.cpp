// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: opening a progress.sqlite that came from outside (another machine, a damaged
// disk). A file that opens is read and answered to; one that does not is left byte for byte
// as it was.
//
// Input: the file's bytes.
#include "FuzzSupport.h"
#include "ProgressStore.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder("progress");
    const QString path = folder.File("progress.sqlite");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WriteWhole(path, bytes.constData(), bytes.size());
    ProgressOpenResult opened = ProgressStore::Open(path);
    if (!opened.Store) {
        QFile file(path);
        FUZZ_CHECK(!file.open(QIODevice::ReadOnly) || file.readAll() == bytes);
        return 0;
    }
    ProgressStore& store = *opened.Store;
    constexpr qint64 now = 1704067200000;
    store.Cards(QStringLiteral("v"));
    store.Stats(now - FsrsScheduler::DayMs);
    store.ReviewLog();
    const AnswerResult answer = store.Answer(QStringLiteral("v"), QStringLiteral("w"), 3, now);
    if (!answer.Error)
        FUZZ_CHECK(answer.Card.Reps >= 1);
    return 0;
}
