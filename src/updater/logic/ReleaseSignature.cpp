// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseSignature: signature and hash checks through OpenSSL's EVP interface.
#include "ReleaseSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int PublicKeySize = 32;
constexpr int SignatureSize = 64;

// Lets unique_ptr release the OpenSSL key on every return path.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Returns false so that a caller can set the message and fail in one statement; error may be null.
bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Strict base64: a key or signature with stray characters is refused, not half read.
bool DecodeBase64(const QByteArray& text, int expectedSize, QByteArray* bytes) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // The decoded length must match exactly, since the raw bytes go straight to OpenSSL: with
    // padding, a 32-byte key is 44 characters of base64 and a 64-byte signature 88.
    if (!decoded || decoded.decoded.size() != expectedSize)
        return false;
    *bytes = decoded.decoded;
    return true;
}

} // namespace

bool VerifyReleaseSignature(const QByteArray& data, const QByteArray& sigFile,
                            const QString& keyBase64, QString* error) {
    QByteArray key;
    if (keyBase64.trimmed().isEmpty())
        return Fail(error, QStringLiteral("No release key is set ([App] UpdKey in config.ini)."));
    if (!DecodeBase64(keyBase64.trimmed().toLatin1(), PublicKeySize, &key))
        return Fail(error, QStringLiteral("The release key ([App] UpdKey in config.ini) is not "
                                          "the base64 of a 32-byte Ed25519 public key."));
    QByteArray signature;
    // Trimming removes the line end after the signature, which the strict decoding would refuse.
    if (!DecodeBase64(sigFile.trimmed(), SignatureSize, &signature))
        return Fail(error, QStringLiteral("version.ini.sig does not hold a signature."));

    const std::unique_ptr<EVP_PKEY, PkeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
        static_cast<size_t>(key.size())));
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; OpenSSL accepts only a null digest
    // for it.
    if (!pkey || !ctx ||
        EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return Fail(error, QStringLiteral("The release key cannot be used for checking."));
    // OpenSSL offers Ed25519 only as a one-shot check, so the whole of data goes into a single
    // call.
    const int verified = EVP_DigestVerify(
        ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
        static_cast<size_t>(signature.size()),
        reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()));
    // Only 1 means a valid signature. A mismatch gives 0 and other failures may give a negative
    // value, so a test for non-zero would accept errors.
    if (verified != 1)
        return Fail(error, QStringLiteral("version.ini is not signed by the release key: it was "
                                          "changed after signing or signed by another key."));
    return true;
}

QString Sha256Hex(const QByteArray& bytes) {
    // The buffer fits the longest digest OpenSSL has; size then holds the real length, 32 bytes
    // here, which become 64 hex digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &size,
                   EVP_sha256(), nullptr) != 1)
        return QString(); // matches no hash, so the file is refused
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(size)).toHex());
}

// PlanEntries relies on this to refuse an entry without a hash, since empty text fails the length
// check. That also keeps the empty result of a failed Sha256Hex from ever equaling an accepted
// hash.
bool IsSha256Hex(const QString& text) {
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}
