// SPDX-License-Identifier: GPL-3.0-or-later
// ZipHandles: the libzip and zstd handles of the deck-package readers, each closed when its
// owner goes out of scope.
#pragma once

#include <zip.h>
#include <zstd.h>

#include <memory>

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct DStreamFree {
    void operator()(ZSTD_DStream* s) const { ZSTD_freeDStream(s); }
};
