// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the text cipher: AES vectors, key bytes, framing, errors.
#include "TextCipher.h"

#include <gtest/gtest.h>

namespace {

// The tests send text through AES in separate blocks, then base64 broken into lines, then
// upper-case hex, and check that deciphering undoes it. They nearly all share this
// fourteen-character key, and since that is less than sixteen, a 128-bit key made from it ends in
// zero bytes. Changing its length or text changes the expected values below.
const QString kKey = QStringLiteral("mibako19970425");

// The key is the bytes 00, 01, 02 and so on, and its length alone selects AES-128, AES-192 or
// AES-256. The plaintext is exactly one block, so padding plays no part.
TEST(AesEcb, Fips197AppendixCVectors) {
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const std::pair<int, const char*> cases[] = {
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& [length, expected] : cases) {
        QByteArray key;
        for (int i = 0; i < length; ++i)
            key.append(static_cast<char>(i));
        const AesEcb aes(key);
        EXPECT_EQ(aes.Encrypt(plain).toHex(), QByteArray(expected)) << length;
        EXPECT_EQ(aes.Decrypt(QByteArray::fromHex(expected)), plain) << length;
    }
}

TEST(TextCipher, KeyBytesTakeBytesNotCharacters) {
    // Fourteen characters give only their first seven in UTF-16LE, then zero bytes.
    EXPECT_EQ(KeyBytes(kKey, 128).toHex(),
              QByteArray("6d00690062006100").append("6b006f0031000000"));
    // Three characters give three bytes, 61 00 62, so the second character loses its high byte and
    // thirteen zero bytes fill the rest.
    EXPECT_EQ(KeyBytes(QStringLiteral("abc"), 128).toHex(),
              QByteArray("6100620000000000").append(16, '0'));
    EXPECT_EQ(KeyBytes(kKey, 256).size(), 32);
    // A longer key size takes no more of the text: still fourteen bytes, now followed by ten zero
    // bytes.
    EXPECT_EQ(KeyBytes(kKey, 192).toHex(),
              QByteArray("6d006900620061006b006f003100").append(20, '0'));
    // Two characters give two bytes: the whole first character, nothing of the second.
    EXPECT_EQ(KeyBytes(QStringLiteral("\u4E2D\u6587"), 128).left(4).toHex(),
              QByteArray("2d4e0000"));
    // These sizes act as 128 bits instead of failing.
    for (int odd : {0, 64, 100})
        EXPECT_EQ(EncipherText(QStringLiteral("x"), kKey, odd),
                  EncipherText(QStringLiteral("x"), kKey, 128));
    // Keys of sixteen characters or more agree when their first eight characters do.
    EXPECT_EQ(
        EncipherText(QStringLiteral("same"), QStringLiteral("mibako19XXXXXXXX"), 128),
        EncipherText(QStringLiteral("same"), QStringLiteral("mibako19970425yz and more"), 128));
    // The fourteen-character key has two zero bytes where the other has its eighth character, so
    // the results differ.
    EXPECT_NE(EncipherText(QStringLiteral("same"), QStringLiteral("mibako19XXXXXXXX"), 128),
              EncipherText(QStringLiteral("same"), kKey, 128));
}

// Fixed answers pin the stored format; a round trip alone would still pass if both directions
// changed alike.
TEST(TextCipher, KnownAnswers) {
    // Worked out independently (OpenSSL's command line and Python) for the vocabulary key.
    EXPECT_EQ(EncipherText(QStringLiteral("Hello"), kKey, 128),
              QStringLiteral("6850736645765A324D5731324A376D727834796672513D3D"));
    EXPECT_EQ(
        DecipherText(QStringLiteral("6850736645765A324D5731324A376D727834796672513D3D"), kKey, 128),
        QStringLiteral("Hello"));
}

// Text is filled up to whole 16-byte blocks, and a full block gains no extra one. Base64 breaks
// after every 76 characters, even at the very end: 97 letters become 112 bytes, 152 base64
// characters and two breaks, so 156 characters or 312 hex digits. With 113 letters there are 128
// bytes and 172 characters, which leaves 20 after the second break.
TEST(TextCipher, FramingByLength) {
    const struct {
        int length;
        int hexLength;
        int lineBreaks;
        bool endsWithBreak;
    } cases[] = {
        {1, 48, 0, false},  {15, 48, 0, false},  {16, 48, 0, false},   {17, 88, 0, false},
        {97, 312, 2, true}, {112, 312, 2, true}, {113, 352, 2, false},
    };
    for (const auto& c : cases) {
        const QString hex = EncipherText(QString(c.length, u'a'), kKey, 128);
        EXPECT_EQ(hex.size(), c.hexLength) << c.length;
        // Base64 characters are ASCII, so no byte starts with the digit D and a match cannot
        // straddle two bytes.
        EXPECT_EQ(hex.count(QStringLiteral("0D0A")), c.lineBreaks) << c.length;
        EXPECT_EQ(hex.endsWith(QStringLiteral("0D0A")), c.endsWithBreak) << c.length;
        const QString base64 = HexToText(hex);
        if (c.lineBreaks > 0) {
            EXPECT_EQ(base64.indexOf(QStringLiteral("\r\n")), 76) << c.length;
        }
        if (c.length == 113) {
            EXPECT_EQ(base64.size() - base64.lastIndexOf(u'\n') - 1, 20);
        }
        // One block is 16 bytes, one more than a multiple of three, hence two padding signs.
        if (c.length <= 16) {
            EXPECT_TRUE(base64.endsWith(QStringLiteral("=="))) << c.length;
        }
        EXPECT_EQ(hex, hex.toUpper());
        EXPECT_EQ(DecipherText(hex, kKey, 128), QString(c.length, u'a'));
    }
}

TEST(TextCipher, TrimsBlanksAndToleratesLowerCaseAndStrayCharacters) {
    EXPECT_EQ(EncipherText(QString(), kKey, 128), QString());
    EXPECT_EQ(EncipherText(QStringLiteral(" \t\r\n "), kKey, 128), QString());
    EXPECT_EQ(DecipherText(QString(), kKey, 128), QString());
    const QString hex = EncipherText(QStringLiteral("  two  words \t"), kKey, 128);
    EXPECT_EQ(DecipherText(hex, kKey, 128), QStringLiteral("two  words"));
    // Lower-case digits, and CR LF or other non-base64 characters between base64 characters.
    QString noisy = hex.toLower();
    // The position is even, so the inserted digits fall between whole byte pairs and the pairs
    // after them stay aligned.
    noisy.insert(8, QStringLiteral("0D0A2A"));
    EXPECT_EQ(DecipherText(noisy, kKey, 128), QStringLiteral("two  words"));
}

TEST(TextCipher, ErrorsForBrokenInput) {
    try {
        DecipherText(TextToHex(QStringLiteral("QUJDREU=")), kKey, 128); // five bytes
        // Reached only if nothing was thrown; the try block is there to check the message as well
        // as the type.
        FAIL();
    } catch (const EAESError& e) {
        EXPECT_STREQ(e.what(), "Stream InvalidInBufSize");
    }
    // Z is no hex digit, and unlike a stray base64 character it is an error.
    EXPECT_THROW(DecipherText(QStringLiteral("41ZZ"), kKey, 128), EConvertError);
}

// Base64 is decoded a group of four characters at a time where it can: a stray character or a
// bad digit anywhere, in a group or between groups, gives what the character-by-character
// reading gives.
TEST(TextCipher, StrayCharactersAndBadDigitsAtEveryPosition) {
    const TextCipher cipher(kKey, 128);
    const QString text = QStringLiteral("a line long enough for several base64 lines of 76, "
                                        "with a CR LF after each of them: 0123456789");
    const QString hex = cipher.Encipher(text);
    for (qsizetype at = 0; at <= hex.size(); at += 2) {
        QString stray = hex;
        stray.insert(at, QStringLiteral("2A")); // '*', not base64
        EXPECT_EQ(cipher.Decipher(stray), text) << at;
    }
    for (qsizetype at = 0; at < hex.size(); ++at) {
        QString bad = hex;
        bad[at] = u'Z';
        EXPECT_THROW(cipher.Decipher(bad), EConvertError) << at;
    }
}

// The first blocks of a line, deciphered alone, are the first bytes of the whole line; a short
// line comes whole, with the usual errors.
TEST(TextCipher, PrefixOfALine) {
    const TextCipher cipher(kKey, 128);
    for (int length : {1, 16, 17, 32, 33, 97, 113}) {
        QString text;
        // The letters repeat every 26, not every 16, so neighbouring blocks differ and a mixed-up
        // block would show.
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(static_cast<char>('a' + i % 26));
        const QString hex = cipher.Encipher(text);
        const QByteArray whole = cipher.DecipherBytes(hex);
        for (qsizetype blocks : {1, 2}) {
            for (const QString& form : {hex, hex.toLower()}) {
                QByteArray plain;
                const bool all = cipher.DecipherPrefix(form, blocks, plain);
                // The result is checked only when bytes remain beyond the prefix, as with 17
                // letters and one block.
                if (whole.size() > blocks * 16) {
                    EXPECT_FALSE(all) << length << "/" << blocks;
                }
                EXPECT_EQ(plain, whole.left(blocks * 16)) << length << "/" << blocks;
            }
        }
    }
    QByteArray plain;
    EXPECT_THROW(cipher.DecipherPrefix(TextToHex(QStringLiteral("QUJDREU=")), 2, plain), EAESError);
    EXPECT_THROW(cipher.DecipherPrefix(QStringLiteral("41ZZ"), 2, plain), EConvertError);
}

TEST(TextCipher, HexConversions) {
    EXPECT_EQ(TextToHex(QStringLiteral("AB\r\n")), QStringLiteral("41420D0A"));
    EXPECT_EQ(HexToText(u"41620d0A"), QStringLiteral("Ab\r\n"));
    // An odd last digit becomes a byte of its own, here 04.
    EXPECT_EQ(HexToText(u"414"), QStringLiteral("A\x04"));
}

} // namespace
