// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseDescription: what a checked version.ini says: the version, the entries and their hashes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The longest release description (and signature) that is read.
inline constexpr qint64 MaxDescriptionBytes = 64 * 1024;
// The most a release file may bring when its description gives no [Size] for it.
inline constexpr qint64 DefaultMaxEntryBytes = 256 * 1024 * 1024;

class ReleaseDescription {
public:
    ReleaseDescription() = default;
    // Reads the bytes of version.ini, which the caller has checked against their signature, so
    // that a file changed on disk after the check is never used.
    explicit ReleaseDescription(const QByteArray& bytes);

    // [App] Version, trimmed.
    QString Version() const { return version_; }
    // [File] Files split at ";", empty entries skipped, each entry exactly as written.
    QStringList Files() const { return files_; }
    // [Sha256] value for an entry, trimmed and in lower case; empty when missing.
    QString Sha256(const QString& entry) const;
    // [Size] value for an entry: its length in bytes; 0 when missing or not a number.
    qint64 Size(const QString& entry) const;

private:
    QString version_;
    QStringList files_;
    QHash<QString, QString> sha256_; // key in lower case, as the INI reader matches keys
    QHash<QString, qint64> size_;
};
