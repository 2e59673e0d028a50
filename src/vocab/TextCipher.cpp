// TextCipher: the fixed pipeline that turns one line of text into hex digits and back.
#include "TextCipher.h"

#include "QvlFunc.h"

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

[[noreturn]] void ThrowNotHex(QStringView pair) {
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(pair.toString()).toStdString());
}

// Reads hex pairs into bytes (one byte per character code); used by both directions.
template <typename Out> void DecodePairs(QStringView hex, Out&& sink) {
    const qsizetype n = hex.size();
    for (qsizetype i = 0; i < n; i += 2) {
        const int hi = HexDigit(hex[i].unicode());
        if (i + 1 >= n) {
            if (hi < 0)
                ThrowNotHex(hex.mid(i, 1));
            sink(hi);
            break;
        }
        const int lo = HexDigit(hex[i + 1].unicode());
        if (hi < 0 || lo < 0)
            ThrowNotHex(hex.mid(i, 2));
        sink(hi * 16 + lo);
    }
}

const signed char* Base64Table() {
    static signed char table[256];
    static const bool ready = [] {
        std::fill(std::begin(table), std::end(table), static_cast<signed char>(-1));
        for (int i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(kBase64[i])] = static_cast<signed char>(i);
        return true;
    }();
    (void)ready;
    return table;
}

} // namespace

QByteArray Base64Lines(const QByteArray& bytes) {
    const QByteArray plain = bytes.toBase64();
    QByteArray out;
    out.reserve(plain.size() + plain.size() / 76 * 2);
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        const qsizetype len = std::min<qsizetype>(76, plain.size() - i);
        out.append(plain.constData() + i, len);
        if (len == 76)
            out.append("\r\n", 2);
    }
    return out;
}

QByteArray Base64Decode(const char* text, qsizetype size) {
    const signed char* table = Base64Table();
    QByteArray out;
    out.reserve(size * 3 / 4);
    unsigned int acc = 0;
    int bits = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const int v = table[static_cast<unsigned char>(text[i])];
        if (v < 0)
            continue;
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

TextCipher::TextCipher(const QString& key, int keyBits) : aes_(KeyBytes(key, keyBits)) {}

QString TextCipher::Encipher(const QString& text) const {
    const QString trimmed = Trimmed(text);
    if (trimmed.isEmpty())
        return QString();
    // The only callers pass ASCII; Latin-1 stands in for the 8-bit code page.
    const QByteArray cipher = aes_.Encrypt(trimmed.toLatin1());
    const QByteArray base64 = Base64Lines(cipher);
    return QString::fromLatin1(base64.toHex().toUpper());
}

QByteArray TextCipher::DecipherBytes(QStringView cipherText) const {
    QByteArray chars;
    chars.reserve(cipherText.size() / 2 + 1);
    DecodePairs(cipherText, [&](int c) { chars.append(static_cast<char>(c)); });
    QByteArray data = Base64Decode(chars.constData(), chars.size());
    if (data.isEmpty())
        return data;
    aes_.DecryptInPlace(reinterpret_cast<unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
    return data;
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
    for (const QChar c : text)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString HexToText(QStringView hex) {
    QString out;
    out.reserve(hex.size() / 2 + 1);
    DecodePairs(hex, [&](int c) { out.append(QChar(c)); });
    return out;
}
