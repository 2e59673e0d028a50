// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the review log's CSV reader. Whatever it accepts, written back in this
// program's own layout, reads back as the same answers.
//
// Input: the file's bytes.
#include "ReviewLogCsv.h"
#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvReadResult read = ReviewLogFromCsv(bytes, QStringLiteral("v"));
    if (!read.Ok()) {
        FUZZ_CHECK(read.Entries.empty());
        FUZZ_CHECK(read.ErrorLine >= 1);
        return 0;
    }
    for (const ReviewEntry& e : read.Entries) {
        FUZZ_CHECK(FsrsScheduler::IsRating(e.Rating) && !e.Word.isEmpty() && e.ReviewedAt >= 0);
    }
    const CsvReadResult again = ReviewLogFromCsv(ReviewLogToCsv(read.Entries), QString());
    FUZZ_CHECK(again.Ok());
    FUZZ_CHECK(again.Entries == read.Entries);
    return 0;
}
