// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseKeys: OpenSSL key generation and signing for the tests.
#include "ReleaseKeys.h"

#include "ReleaseServer.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <gtest/gtest.h>

// Defined here so that the header needs no OpenSSL types. The destructor must stay in this file
// too, as unique_ptr can delete only a complete type.
struct ReleaseKey::Key {
    EVP_PKEY* pkey = nullptr;
};

ReleaseKey::ReleaseKey() : key_(std::make_unique<Key>()) {
    key_->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    EXPECT_NE(key_->pkey, nullptr);
}

ReleaseKey::~ReleaseKey() {
    // OpenSSL accepts a null pointer here, so a failed key generation needs no case of its own.
    EVP_PKEY_free(key_->pkey);
}

QString ReleaseKey::PublicBase64() const {
    unsigned char raw[32];
    // Passes the room in the buffer in and gets the length written back. An Ed25519 public key has
    // 32 bytes, which gives 44 characters of base64.
    size_t size = sizeof raw;
    EXPECT_EQ(EVP_PKEY_get_raw_public_key(key_->pkey, raw, &size), 1);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size)).toBase64());
}

QByteArray ReleaseKey::SignatureFile(const QByteArray& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    // The digest stays null because Ed25519 does its own hashing. OpenSSL refuses a digest named
    // here, and signs with such a key only in one call over the whole data.
    EXPECT_EQ(EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_->pkey), 1);
    EXPECT_EQ(EVP_DigestSign(ctx, signature, &size,
                             reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<size_t>(data.size())),
              1);
    EVP_MD_CTX_free(ctx);
    // The 64 bytes of a signature become 88 characters of base64, so the file has 89 bytes with
    // the line end.
    return QByteArray(reinterpret_cast<const char*>(signature), static_cast<qsizetype>(size))
               .toBase64() +
           '\n';
}

QByteArray VersionIni(const QString& version, const QList<ReleaseFile>& files) {
    QStringList entries;
    QByteArray hashes, sizes;
    for (const ReleaseFile& file : files) {
        entries.append(file.Entry);
        // The entry is the key in both sections, spelled as in Files with its backslashes. A body
        // "abc" under "data\a.qvl" gives "data\a.qvl=3" in [Size].
        hashes += file.Entry.toUtf8() + '=' +
                  QCryptographicHash::hash(file.Body, QCryptographicHash::Sha256).toHex() + "\r\n";
        sizes += file.Entry.toUtf8() + '=' + QByteArray::number(file.Body.size()) + "\r\n";
    }
    return "[App]\r\nVersion=" + version.toUtf8() +
           "\r\n\r\n[File]\r\nFiles=" + entries.join(QLatin1Char(';')).toUtf8() +
           "\r\n\r\n[Sha256]\r\n" + hashes + "\r\n[Size]\r\n" + sizes;
}

void Publish(ReleaseServer& server, const ReleaseKey& key, const QString& version,
             const QList<ReleaseFile>& files) {
    // Built once, so that the bytes served and the bytes signed are the same.
    const QByteArray description = VersionIni(version, files);
    server.Put(QStringLiteral("version.ini"), description);
    server.Put(QStringLiteral("version.ini.sig"), key.SignatureFile(description));
    for (const ReleaseFile& file : files)
        server.Put(ServerName(file.Entry), file.Body);
}

QString ServerName(const QString& entry) {
    QString name = entry;
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
