// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the ten-encoding text reader of the translation and conversion windows. Any
// file is read or refused with a message; text that is read, saved in an encoding that holds
// it and read again, gives the same lines.
//
// Input: one byte choosing the encoding (its value modulo 10), then the file.
#include "EncodedTextFile.h"
#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder("encoded");
    if (size < 1)
        return 0;
    const int encoding = data[0] % 10;
    static const QString path = folder.File("text.txt");
    WriteWhole(path, reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const TextFileRead read = ReadEncodedTextFile(path, encoding, MaxOpenedTextBytes);
    if (!read.Ok) {
        FUZZ_CHECK(!read.Error.isEmpty());
        return 0;
    }
    const QStringList lines = TextBoxLines(read.Text);
    if (!EncodesLosslessly(read.Text, encoding))
        return 0;
    static const QString copy = folder.File("copy.txt");
    QString error;
    FUZZ_CHECK(WriteEncodedTextFile(copy, lines, encoding, &error));
    const TextFileRead again = ReadEncodedTextFile(copy, encoding);
    FUZZ_CHECK(again.Ok);
    FUZZ_CHECK(TextBoxLines(again.Text) == lines);
    return 0;
}
