// SPDX-License-Identifier: GPL-3.0-or-later
// TextEncoding: conversions through ICU converters.
#include "TextEncoding.h"

#include <unicode/ucnv.h>

#include <memory>

namespace {

// Frees the converter when its owner goes out of scope, so the early returns in Encode and Decode
// need no cleanup of their own.
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opens a new converter for each call, so no shift state passes from one conversion to the next. A
// name ICU can't open gives null; a mere ICU warning doesn't count as failure.
Converter Open(const QByteArray& name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

} // namespace

bool TextEncoding::IsValid() const {
    // An empty name, which a default-constructed object has, is refused before ICU is asked.
    return !name_.isEmpty() && Open(name_) != nullptr;
}

QByteArray TextEncoding::Encode(const QString& text) const {
    Converter c = Open(name_);
    if (!c || text.isEmpty())
        return QByteArray();
    const auto* src = reinterpret_cast<const UChar*>(text.utf16());
    // The macro allows for ten units more than the text has, times the converter's largest
    // character: 5 units at 2 bytes each reserve (5 + 10) * 2 = 30 bytes. The unused tail is cut
    // off below.
    QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(c.get())), 0);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()), src,
                                      static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return QByteArray();
    out.truncate(n);
    // ICU's UTF-16 and UTF-7 converters write no signature, the others none either.
    return out;
}

QString TextEncoding::Decode(const QByteArray& bytes) const {
    Converter c = Open(name_);
    if (!c || bytes.isEmpty())
        return QString();
    // Two UTF-16 units per byte plus two, so 3 bytes get 8 units. The buffer may start
    // uninitialized because only the n units ICU wrote are kept.
    QString out(bytes.size() * 2 + 2, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                                    static_cast<int32_t>(out.size()), bytes.constData(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString();
    out.truncate(n);
    // The UTF-8 signature EF BB BF also decodes to U+FEFF. One mark is dropped; a second would
    // stay as text.
    if (out.startsWith(QChar(0xFEFF)))
        out.remove(0, 1);
    return out;
}

TextEncoding EncodingByIndex(int index, const TextEncoding& fallback) {
    // The position is the index callers pass, so inserting or reordering names changes what an
    // index means: 6 is windows-936.
    static const char* const names[] = {
        "UTF-16LE",     "UTF-16LE",    "UTF-8",       "UTF-7",       "windows-1256",
        "windows-1252", "windows-936", "windows-950", "windows-932", "windows-949",
    };
    if (index < 0 || index >= static_cast<int>(std::size(names)))
        return fallback;
    return TextEncoding(names[index]);
}
