// SPDX-License-Identifier: GPL-3.0-or-later
// CedictText: what the parts of CedictDictionary share about the mapped text: where a line's
// parts lie, the end of a chain of keys, and the reading of UTF-8 forms and readings.
#pragma once

#include "CedictDictionary.h"

#include <string_view>

// Where one line's parts lie in the text.
struct CedictDictionary::Entry {
    quint32 start;      // the line
    quint16 length;     // without its line end
    quint8 traditional; // bytes of the traditional form, from the start
    quint8 simplified;  // bytes of the simplified form, after one blank
    quint16 reading;    // bytes between "[" and "]", after the second blank
};

namespace CedictText {

// The end of a chain of keys, and a key that is not there.
inline constexpr quint32 kNone = 0xFFFFFFFFu;

inline bool IsOneCharacter(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

// Names and places have readings with a capital letter.
inline bool IsCapitalised(QByteArrayView reading) {
    return !reading.isEmpty() && reading[0] >= 'A' && reading[0] <= 'Z';
}

inline bool SameIgnoringCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

inline std::string_view View(QByteArrayView v) {
    return {v.data(), static_cast<size_t>(v.size())};
}

// The code points of UTF-8 text. A byte that starts no complete sequence is skipped, so that
// a well-formed text found inside a form is always decoded there as it is on its own.
template <typename OnCharacter> void ForEachCharacter(QByteArrayView utf8, OnCharacter&& on) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        const int length = lead < 0x80   ? 1
                           : lead < 0xC2 ? 0
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF5 ? 4
                                         : 0;
        if (length == 0 || end - p < length) {
            ++p;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        if (i < length || c > 0x10FFFF) {
            ++p;
            continue;
        }
        on(c);
        p += length;
    }
}

} // namespace CedictText
