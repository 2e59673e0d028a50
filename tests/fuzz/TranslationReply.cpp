// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the translation service's JSON replies, of any status: a translation is text
// or an error is told, never both and never a crash.
//
// Input: one byte choosing the status (0: 200, 1: 400, 2: 429, 3: 500; bit 2: not Ok), then
// the reply's body.
#include "FuzzSupport.h"
#include "LibreTranslate.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int statuses[] = {200, 400, 429, 500};
    WebResponse response;
    response.Status = statuses[data[0] & 3];
    response.Ok = response.Status == 200 && !(data[0] & 4);
    response.Body = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!response.Ok)
        response.Error = QStringLiteral("failed");
    const TranslationResult result = ParseLibreTranslateResponse(response);
    if (!response.Ok)
        FUZZ_CHECK(!result.Ok());
    if (result.Ok())
        FUZZ_CHECK(result.Error.isEmpty());
    return 0;
}
