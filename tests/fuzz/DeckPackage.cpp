// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the deck-package reader (zip, zstd and the SQLite collection inside) under its
// limits: whatever the package, the sample and the read end, stay within their bounds, and
// refuse rather than crash.
//
// Input: the package's bytes.
#include "DeckPackage.h"
#include "FuzzSupport.h"
#include "WordImport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder("deck");
    static const QString path = folder.File("deck.apkg");
    WriteWhole(path, reinterpret_cast<const char*>(data), qsizetype(size));
    const ImportSample sample = SampleImport(path, {}, {});
    FUZZ_CHECK(sample.Rows.size() <= ImportSample::Shown);
    if (sample.Error != ImportFileError::None)
        return 0;
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, sample.Settled, {}, stop);
    for (const EntryRow& row : read.Rows)
        FUZZ_CHECK(row.Word.size() <= DeckPackage::MaxFieldBytes);
    return 0;
}
