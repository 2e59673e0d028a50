// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseKeys: Ed25519 key pairs and signatures made inside the tests, and signed releases built
// from a list of files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ReleaseServer;

class ReleaseKey {
public:
    ReleaseKey(); // a new key pair
    ~ReleaseKey();
    ReleaseKey(const ReleaseKey&) = delete;
    ReleaseKey& operator=(const ReleaseKey&) = delete;

    // The raw public key in base64, as [App] UpdKey holds it.
    QString PublicBase64() const;
    // The contents of version.ini.sig for data.
    QByteArray SignatureFile(const QByteArray& data) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

struct ReleaseFile {
    QString Entry; // as listed in [File] Files
    QByteArray Body;
};

// version.ini for the files, with [Sha256] holding the hash of each body.
QByteArray VersionIni(const QString& version, const QList<ReleaseFile>& files);

// Puts the files, version.ini and its signature by key on the server.
void Publish(ReleaseServer& server, const ReleaseKey& key, const QString& version,
             const QList<ReleaseFile>& files);

// Server name of an entry ("data\a.qvl" -> "data/a.qvl").
QString ServerName(const QString& entry);
