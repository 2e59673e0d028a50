// SPDX-License-Identifier: GPL-3.0-or-later
// AESCrypt: the block cipher comes from OpenSSL's libcrypto; this file adds ECB framing.
#include "AESCrypt.h"

#include <openssl/evp.h>

#include <cstring>

// Derives key bytes from text and runs AES in ECB mode over whole 16-byte blocks through OpenSSL.
// An AesEcb sets up one context per direction when it is built, and its const methods pass their
// data through Run with one of the two. OpenSSL's own padding is off: Encrypt fills the last block
// with zero bytes, and Decrypt returns that fill with the data, so callers must know the real
// length. Failures are thrown as EAESError.
int NormalisedKeyBits(int keyBits) {
    return keyBits == 192 || keyBits == 256 ? keyBits : 128;
}

QByteArray KeyBytes(const QString& key, int keyBits) {
    const int n = NormalisedKeyBits(keyBits) / 8;
    QByteArray bytes(n, '\0');
    // One byte is written per character of the key, so "abcd" gives 61 00 62 00 and then zeros.
    const qsizetype m = std::min<qsizetype>(n, key.size());
    for (qsizetype i = 0; i < m; ++i) {
        // UTF-16LE: low byte first, on any host.
        const char16_t unit = key.utf16()[i / 2];
        bytes[i] = static_cast<char>(i % 2 == 0 ? unit & 0xFF : unit >> 8);
    }
    return bytes;
}

struct AesEcb::Contexts {
    EVP_CIPHER_CTX* encrypt = nullptr;
    EVP_CIPHER_CTX* decrypt = nullptr;
};

namespace {

const EVP_CIPHER* CipherFor(int keyLength) {
    switch (keyLength) {
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return EVP_aes_128_ecb();
    }
}

EVP_CIPHER_CTX* NewContext(const QByteArray& key, bool encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    if (ctx == nullptr || EVP_CipherInit_ex(ctx, CipherFor(static_cast<int>(key.size())), nullptr,
                                            k, nullptr, encrypt ? 1 : 0) != 1) {
        // EVP_CIPHER_CTX_free accepts null, so this branch serves both failures.
        EVP_CIPHER_CTX_free(ctx);
        throw EAESError("AES key set-up failed");
    }
    // With padding on, decryption would hold back the last block and Run's size check would fail.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    return ctx;
}

// ECB has no state between blocks, so one context serves every call.
void Run(EVP_CIPHER_CTX* ctx, const unsigned char* in, unsigned char* out, int size) {
    int written = 0;
    if (size > 0 && (EVP_CipherUpdate(ctx, out, &written, in, size) != 1 || written != size))
        throw EAESError("Stream WriteError");
}

} // namespace

AesEcb::AesEcb(const QByteArray& keyBytes) : contexts_(std::make_unique<Contexts>()) {
    // Other lengths become 16 bytes: 10 are filled up with zeros, 20 are cut to the first 16.
    const QByteArray key = keyBytes.size() == 16 || keyBytes.size() == 24 || keyBytes.size() == 32
                               ? keyBytes
                               : keyBytes.leftJustified(16, '\0', true);
    contexts_->encrypt = NewContext(key, true);
    try {
        contexts_->decrypt = NewContext(key, false);
    } catch (...) {
        // A throwing constructor never reaches the destructor, and Contexts does not free its raw
        // pointers.
        EVP_CIPHER_CTX_free(contexts_->encrypt);
        throw;
    }
}

AesEcb::~AesEcb() {
    EVP_CIPHER_CTX_free(contexts_->encrypt);
    EVP_CIPHER_CTX_free(contexts_->decrypt);
}

QByteArray AesEcb::Encrypt(const QByteArray& plain) const {
    // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16.
    const qsizetype padded = (plain.size() + 15) / 16 * 16;
    QByteArray in = plain;
    in.append(padded - plain.size(), '\0');
    QByteArray out(padded, Qt::Uninitialized);
    Run(contexts_->encrypt, reinterpret_cast<const unsigned char*>(in.constData()),
        reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(padded));
    return out;
}

QByteArray AesEcb::Decrypt(const QByteArray& cipher) const {
    QByteArray out = cipher;
    DecryptInPlace(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size()));
    return out;
}

void AesEcb::DecryptInPlace(unsigned char* data, int size) const {
    if (size % 16 != 0)
        throw EAESError("Stream InvalidInBufSize");
    Run(contexts_->decrypt, data, data, size);
}
