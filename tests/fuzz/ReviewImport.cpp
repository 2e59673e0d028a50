// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the review-log import after its parsing: the answers a CSV gives are replayed
// through the scheduler word by word (where times from outside meet its arithmetic) and added
// to a progress file, whose cards must then be the replay's.
//
// Input: the CSV file's bytes.
#include "FuzzSupport.h"
#include "ReviewLogCsv.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr qint64 now = 1704067200000;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CsvReadResult read = ReviewLogFromCsv(bytes, QStringLiteral("v"), now);
    if (!read.Ok() || read.Entries.empty())
        return 0;
    for (const ReviewEntry& e : read.Entries)
        FUZZ_CHECK(e.ReviewedAt >= EarliestReviewMs && e.ReviewedAt <= now + FsrsScheduler::DayMs);
    std::vector<ReviewEntry> entries = read.Entries;
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ReviewEntry& a, const ReviewEntry& b) { return a.ReviewedAt < b.ReviewedAt; });
    const FsrsScheduler scheduler;
    std::map<std::pair<QString, QString>, FsrsCard> cards;
    for (const ReviewEntry& e : entries) {
        FsrsCard& card = cards[{e.Vocabulary, e.Word}];
        if (card.Reps > 0 && card.LastReview == e.ReviewedAt)
            continue; // the same answer twice
        card = scheduler.Review(card, static_cast<ReviewRating>(e.Rating), e.ReviewedAt);
        FUZZ_CHECK(card.Due >= e.ReviewedAt && card.LastReview == e.ReviewedAt);
    }
    if (entries.size() > 200)
        return 0; // the store's part: small inputs are enough
    static const ScratchFolder folder("reviewimport");
    const QString path = folder.File("progress.sqlite");
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    ProgressOpenResult opened = ProgressStore::Open(path);
    FUZZ_CHECK(opened.Store);
    ProgressError error;
    opened.Store->AddReviews(read.Entries, &error);
    FUZZ_CHECK(!error);
    for (const auto& [key, card] : cards)
        FUZZ_CHECK(opened.Store->Card(key.first, key.second) == card);
    return 0;
}
