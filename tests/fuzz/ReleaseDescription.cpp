// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the release description as the bar's update check and the updater read it.
// Whatever the answer holds, an accepted one has a version of 1 to 32 letters, digits, ".",
// "-" and "_", and the updater's reading of it gives entries that are not blank.
//
// Input: the bytes of version.ini.
#include "ReleaseDescription.h"
#include "FuzzSupport.h"
#include "UpdateCheck.h"

#include <QRegularExpression>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReleaseDescription release(bytes);
    for (const QString& entry : release.Files()) {
        FUZZ_CHECK(!entry.isEmpty());
        release.Sha256(entry);
    }
    if (IsReleaseDescription(bytes)) {
        static const QRegularExpression version(QStringLiteral("^[A-Za-z0-9._-]{1,32}$"));
        FUZZ_CHECK(version.match(release.Version()).hasMatch());
    }
    return 0;
}
