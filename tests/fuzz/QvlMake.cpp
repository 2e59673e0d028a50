// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the line parser behind `qvl make`. A line it takes, written back with the
// fields escaped, gives the same row; a refused line always says why.
//
// Input: lines, each parsed on its own.
#include "FuzzSupport.h"
#include "QvlTool.h"
#include "VocabularyStore.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = input.indexOf('\n', start);
        end = end < 0 ? input.size() : end + 1;
        const QByteArrayView line = input.sliced(start, end - start);
        start = end;
        EntryRow row;
        QString error;
        const MakeLine kind = ParseMakeLine(line, &row, &error);
        if (kind == MakeLine::Bad) {
            FUZZ_CHECK(!error.isEmpty());
            continue;
        }
        if (kind == MakeLine::Empty)
            continue;
        const QByteArray back = (EscapeField(row.Word) + u'\t' + EscapeField(row.Pinyin) + u'\t' +
                                 EscapeField(row.Explanation))
                                    .toUtf8();
        EntryRow again;
        FUZZ_CHECK(ParseMakeLine(back, &again, &error) == MakeLine::Row ||
                   back.size() > MaxMakeLineBytes);
        if (back.size() <= MaxMakeLineBytes)
            FUZZ_CHECK(again == row);
    }
    return 0;
}
