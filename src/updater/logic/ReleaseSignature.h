// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseSignature: Ed25519 signatures of release descriptions and SHA-256 of release files.
#pragma once

#include <QByteArray>
#include <QString>

// True when sigFile (one line: base64 of a 64-byte Ed25519 signature) signs exactly the bytes of
// data with the public key keyBase64 (base64 of the 32-byte raw key). Otherwise false and a
// sentence saying what is wrong.
bool VerifyReleaseSignature(const QByteArray& data, const QByteArray& sigFile,
                            const QString& keyBase64, QString* error);

// The SHA-256 of bytes as lower-case hex.
QString Sha256Hex(const QByteArray& bytes);

// True when text is 64 hex digits (either case).
bool IsSha256Hex(const QString& text);
