// SPDX-License-Identifier: GPL-3.0-or-later
// The text cipher of vocabulary lines: AES-ECB, base64 in 76-character lines, upper-case hex.
#pragma once

#include "AESCrypt.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// One key, prepared once, for enciphering and deciphering many lines.
class TextCipher {
public:
    TextCipher(const QString& key, int keyBits);

    // Upper-case hex digits; empty for an empty or blank text.
    QString Encipher(const QString& text) const;
    // The plain text, trimmed. Throws EConvertError for a pair that is not hexadecimal and
    // EAESError for data that is not a whole number of blocks.
    QString Decipher(QStringView cipherText) const;
    // The same, giving the plain bytes (still padded) without building a string.
    QByteArray DecipherBytes(QStringView cipherText) const;
    // The same into a buffer that the caller keeps, so that a run over many lines allocates
    // once. Errors as for Decipher.
    void DecipherInto(QStringView cipherText, QByteArray& plain) const;
    // Deciphers no more than the first `blocks` AES blocks, reading only the hex digits they
    // need, for callers that look at the start of a line. Returns true when that was the
    // whole line (then `plain` and the errors are exactly those of DecipherInto); false when
    // `plain` holds only the first blocks and the rest of the line was not looked at.
    bool DecipherPrefix(QStringView cipherText, qsizetype blocks, QByteArray& plain) const;

private:
    AesEcb aes_;
};

QString EncipherText(const QString& text, const QString& key, int keyBits);
QString DecipherText(const QString& cipherText, const QString& key, int keyBits);
QString TextToHex(const QString& text);
// One character per pair of hex digits (a last single digit counts alone).
QString HexToText(QStringView hex);
