// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: word-list import (header lines, quoting, separators, encodings, refused lines,
// columns by content, numbered pinyin) on any file content.
//
// Input: one byte choosing the encoding (bits 0-1) and the separator (bits 2-3: from the file,
// tab, comma, semicolon), then the file.
#include "FuzzSupport.h"
#include "WordImport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder("wordlist");
    if (size < 1)
        return 0;
    static const QString path = folder.File("list.txt");
    WriteWhole(path, reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    ImportOptions options;
    options.Encoding = static_cast<ImportEncoding>(data[0] & 3);
    const char16_t separators[] = {u'\0', u'\t', u',', u';'};
    options.Separator = QChar(separators[(data[0] >> 2) & 3]);
    RowFiller filler;
    filler.PinyinOf = [](const QString& word) { return word.left(3); };

    const ImportSample sample = SampleImport(path, options, filler);
    FUZZ_CHECK(sample.Rows.size() <= ImportSample::Shown);
    FUZZ_CHECK(sample.Rows.size() == sample.RowLines.size());
    if (sample.Error != ImportFileError::None)
        return 0;
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, sample.Settled, filler, stop);
    FUZZ_CHECK(read.Problems.First.size() <= ImportProblems::Kept);
    FUZZ_CHECK(read.Problems.Count >= read.Problems.First.size());
    for (const EntryRow& row : read.Rows)
        FUZZ_CHECK(!row.Word.isEmpty() && !row.Pinyin.isEmpty() && !row.Explanation.isEmpty());
    return 0;
}
