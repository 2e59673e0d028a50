// SPDX-License-Identifier: GPL-3.0-or-later
// AESCrypt: AES in ECB mode with zero padding, and the key-bytes rule of the text cipher.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

// Errors of the cipher layer, such as data that is not a whole number of blocks.
class EAESError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should be hexadecimal but is not.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Key sizes in bits; anything other than 192 or 256 means 128.
int NormalisedKeyBits(int keyBits);

// n zero bytes (16, 24 or 32), overwritten with the first bytes of the key's UTF-16LE form.
QByteArray KeyBytes(const QString& key, int keyBits);

class AesEcb {
public:
    explicit AesEcb(const QByteArray& keyBytes);
    ~AesEcb();
    AesEcb(const AesEcb&) = delete;
    AesEcb& operator=(const AesEcb&) = delete;

    // Pads the last block with zero bytes; empty in, empty out.
    QByteArray Encrypt(const QByteArray& plain) const;
    // Throws EAESError "Stream InvalidInBufSize" unless the size is a multiple of 16.
    QByteArray Decrypt(const QByteArray& cipher) const;
    // The same in place, for callers that reuse their buffers.
    void DecryptInPlace(unsigned char* data, int size) const;

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
};
