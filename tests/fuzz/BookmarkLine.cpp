// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the bookmark line reader. A line that reads writes back as a line that reads
// the same; one that does not read says why.
//
// Input: the line, as UTF-8.
#include "Bookmarks.h"
#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<BookmarkLine> read = ParseBookmarkLine(line, &error);
    if (!read) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QString written = BookmarkLineText(read->Vocabulary, read->Start, read->End);
    const std::optional<BookmarkLine> again = ParseBookmarkLine(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *read);
    return 0;
}
