// SPDX-License-Identifier: GPL-3.0-or-later
// TextCipher: the fixed pipeline that turns one line of text into hex digits and back.
//
// A vocabulary load deciphers every line of a file, so the decoding runs in one pass over the
// hex digits into a buffer sized beforehand: no per-byte appends, no intermediate copies.
#include "TextCipher.h"

#include "TextTools.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kUpperHex[] = "0123456789ABCDEF";

struct Tables {
    signed char hex[256];    // digit value, -1 for anything else
    signed char base64[256]; // 6-bit value, -1 for anything outside the alphabet
};

const Tables& Lookup() {
    static const std::unique_ptr<const Tables> tables = [] {
        auto made = std::make_unique<Tables>();
        Tables& t = *made;
        std::fill(std::begin(t.hex), std::end(t.hex), static_cast<signed char>(-1));
        std::fill(std::begin(t.base64), std::end(t.base64), static_cast<signed char>(-1));
        for (int i = 0; i < 10; ++i)
            t.hex['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            t.hex['A' + i] = static_cast<signed char>(10 + i);
            t.hex['a' + i] = static_cast<signed char>(10 + i);
        }
        for (int i = 0; i < 64; ++i)
            t.base64[static_cast<unsigned char>(kBase64[i])] = static_cast<signed char>(i);
        return made;
    }();
    return *tables;
}

inline int HexOf(const Tables& t, char16_t c) {
    return c < 256 ? t.hex[c] : -1;
}

// The base64 value of a hex pair of ASCII digits, by both characters at once: -1 for a pair
// that is hex but no base64 character (CR, LF, "="), -2 for one that is not hex at all.
struct PairTable {
    signed char value[128 * 128];
};

const PairTable& Pairs() {
    static const PairTable pairs = [] {
        const Tables& t = Lookup();
        PairTable p;
        for (int a = 0; a < 128; ++a) {
            for (int b = 0; b < 128; ++b) {
                const int hi = t.hex[a], lo = t.hex[b];
                p.value[a * 128 + b] =
                    static_cast<signed char>((hi | lo) < 0 ? -2 : t.base64[hi * 16 + lo]);
            }
        }
        return p;
    }();
    return pairs;
}

inline int PairValue(const PairTable& p, const char16_t* s) {
    return (s[0] | s[1]) < 128 ? p.value[s[0] * 128 + s[1]] : -2;
}

[[noreturn]] void ThrowNotHex(QStringView pair) {
    throw EConvertError(u"'%1' is not a valid integer value"_s.arg(pair).toStdString());
}

// Enough room for the bytes that the hex digits of a base64 text can give.
qsizetype MaxDecoded(qsizetype hexDigits) {
    return (hexDigits / 2 + 1) * 3 / 4 + 1;
}

// Reads the hex pairs of a base64 text and base64-decodes them on the fly, skipping characters
// outside the alphabet (the CR LF of the 76-character lines), until `limit` bytes are out.
// `whole` tells whether every digit was read. Throws EConvertError for a pair that is not hex,
// as far as it reads.
qsizetype DecodeHexBase64(QStringView hex, char* out, qsizetype limit, bool& whole) {
    const Tables& t = Lookup();
    const PairTable& pairs = Pairs();
    const char16_t* s = hex.utf16();
    const qsizetype n = hex.size();
    unsigned int acc = 0;
    int bits = 0;
    qsizetype written = 0;
    qsizetype i = 0;
    whole = false;
    for (; i + 1 < n; i += 2) {
        // Four base64 characters, eight digits, give three bytes at once where none is a line
        // break or padding; anything else (a bad digit, the end) goes pair by pair below.
        while (bits == 0 && i + 8 <= n && written + 3 <= limit) {
            const int a = PairValue(pairs, s + i), b = PairValue(pairs, s + i + 2),
                      c = PairValue(pairs, s + i + 4), d = PairValue(pairs, s + i + 6);
            if ((a | b | c | d) < 0)
                break;
            const unsigned int group =
                (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
            out[written] = static_cast<char>(group >> 16);
            out[written + 1] = static_cast<char>(group >> 8);
            out[written + 2] = static_cast<char>(group);
            written += 3;
            i += 8;
        }
        if (i + 1 >= n)
            break;
        if (written == limit)
            return written;
        const int hi = HexOf(t, s[i]);
        const int lo = HexOf(t, s[i + 1]);
        if ((hi | lo) < 0)
            ThrowNotHex(hex.mid(i, 2));
        const int v = t.base64[hi * 16 + lo];
        if (v < 0)
            continue;
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[written++] = static_cast<char>(acc >> bits);
        }
    }
    // A last single digit is a character of its own: a control code, never base64.
    if (i < n && HexOf(t, s[i]) < 0)
        ThrowNotHex(hex.mid(i, 1));
    whole = true;
    return written;
}

// Base64 of the bytes with CR LF after every 76th character, as upper-case hex, written
// straight into a string of the final length.
QString HexOfBase64Lines(const QByteArray& bytes) {
    const qsizetype e = (bytes.size() + 2) / 3 * 4;
    QString out(2 * (e + 2 * (e / 76)), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    int column = 0;
    const auto put = [&](unsigned char c) {
        *dst++ = static_cast<char16_t>(kUpperHex[c >> 4]);
        *dst++ = static_cast<char16_t>(kUpperHex[c & 15]);
        if (++column == 76) {
            column = 0;
            *dst++ = u'0';
            *dst++ = u'D';
            *dst++ = u'0';
            *dst++ = u'A';
        }
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; i += 3) {
        const unsigned int b0 = p[i];
        const unsigned int b1 = i + 1 < n ? p[i + 1] : 0;
        const unsigned int b2 = i + 2 < n ? p[i + 2] : 0;
        const unsigned int group = (b0 << 16) | (b1 << 8) | b2;
        put(static_cast<unsigned char>(kBase64[(group >> 18) & 63]));
        put(static_cast<unsigned char>(kBase64[(group >> 12) & 63]));
        put(i + 1 < n ? static_cast<unsigned char>(kBase64[(group >> 6) & 63]) : '=');
        put(i + 2 < n ? static_cast<unsigned char>(kBase64[group & 63]) : '=');
    }
    return out;
}

} // namespace

TextCipher::TextCipher(const QString& key, int keyBits) : aes_(KeyBytes(key, keyBits)) {}

QString TextCipher::Encipher(const QString& text) const {
    const QString trimmed = Trimmed(text);
    if (trimmed.isEmpty())
        return QString();
    // The only callers pass ASCII; Latin-1 stands in for the 8-bit code page.
    return HexOfBase64Lines(aes_.Encrypt(trimmed.toLatin1()));
}

void TextCipher::DecipherInto(QStringView cipherText, QByteArray& plain) const {
    const qsizetype room = MaxDecoded(cipherText.size());
    plain.resize(room);
    bool whole = false;
    plain.truncate(DecodeHexBase64(cipherText, plain.data(), room, whole));
    if (!plain.isEmpty())
        aes_.DecryptInPlace(reinterpret_cast<unsigned char*>(plain.data()),
                            static_cast<int>(plain.size()));
}

bool TextCipher::DecipherPrefix(QStringView cipherText, qsizetype blocks, QByteArray& plain) const {
    const qsizetype room = MaxDecoded(cipherText.size());
    const qsizetype limit = std::min(room, blocks * 16);
    plain.resize(limit);
    bool whole = false;
    plain.truncate(DecodeHexBase64(cipherText, plain.data(), limit, whole));
    // A prefix is whole blocks; a whole line gets the usual check of its size.
    if (!plain.isEmpty())
        aes_.DecryptInPlace(reinterpret_cast<unsigned char*>(plain.data()),
                            static_cast<int>(plain.size()));
    return whole;
}

QByteArray TextCipher::DecipherBytes(QStringView cipherText) const {
    QByteArray plain;
    DecipherInto(cipherText, plain);
    return plain;
}

QString TextCipher::Decipher(QStringView cipherText) const {
    return Trimmed(QString::fromLatin1(DecipherBytes(cipherText)));
}

QString EncipherText(const QString& text, const QString& key, int keyBits) {
    return TextCipher(key, keyBits).Encipher(text);
}

QString DecipherText(const QString& cipherText, const QString& key, int keyBits) {
    return TextCipher(key, keyBits).Decipher(cipherText);
}

QString TextToHex(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0xFF) { // more than two digits, as many as the code needs
            out += QString::number(u, 16).toUpper();
            continue;
        }
        out += QLatin1Char(kUpperHex[u >> 4]);
        out += QLatin1Char(kUpperHex[u & 15]);
    }
    return out;
}

QString HexToText(QStringView hex) {
    const Tables& t = Lookup();
    QString out((hex.size() + 1) / 2, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int hi = HexOf(t, hex[i].unicode());
        if (i + 1 >= hex.size()) {
            if (hi < 0)
                ThrowNotHex(hex.mid(i, 1));
            *dst++ = static_cast<char16_t>(hi);
            break;
        }
        const int lo = HexOf(t, hex[i + 1].unicode());
        if (hi < 0 || lo < 0)
            ThrowNotHex(hex.mid(i, 2));
        *dst++ = static_cast<char16_t>(hi * 16 + lo);
    }
    return out;
}
