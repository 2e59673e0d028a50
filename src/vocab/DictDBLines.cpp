// DictDBLines: the hex decoding of fields and the views of a line.
#include "DictDBLines.h"

#include <algorithm>

namespace DictDBLines {

// Turns the hex digits of a field into UTF-16 text and gives the blank test and trimmed view of a
// line. DecodeTrimmedInto narrows a byte range and hands it to DecodeHex, which builds each
// character from four UpperHexDigit values. Trimming and the blank test share one rule: codes up
// to 32 are blank, control characters included.
int UpperHexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0; // only upper-case digits count; anything else reads as 0
}

bool IsBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

QStringView TrimmedView(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() <= 32)
        ++from;
    while (to > from && s[to - 1].unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

void DecodeHex(const char* begin, qsizetype n, QString& out) {
    out.resize(n % 4 == 0 ? n / 4 : 0);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    // "2D4E" gives the bytes 0x2D and 0x4E, thus U+4E2D. With six digits out is already empty and
    // the loop does not run.
    for (qsizetype i = 0; i < out.size() * 4; i += 4) {
        const auto d = [&](qsizetype k) {
            return UpperHexDigit(static_cast<unsigned char>(begin[i + k]));
        };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
}

void DecodeTrimmedInto(const char* begin, const char* end, QString& out) {
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    DecodeHex(begin, end > begin ? end - begin : 0, out);
}

} // namespace DictDBLines
