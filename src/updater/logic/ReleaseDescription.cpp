// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseDescription: parsed with the program's own INI reader, in memory.
#include "ReleaseDescription.h"

#include "IniFile.h"
#include "TextTools.h"

// Reads the whole description once into a version, a file list and two lookup tables, from which
// the accessors then answer without parsing again. Table keys are stored in lower case, because
// Sha256 and Size trim and lower the entry before they look it up.
ReleaseDescription::ReleaseDescription(const QByteArray& bytes) {
    const IniDocument ini = IniDocument::FromBytes(bytes);
    version_ = Trimmed(ReadIniString(ini, QStringLiteral("App"), QStringLiteral("Version")));
    QStringList pieces;
    SplitString(pieces, ReadIniString(ini, QStringLiteral("File"), QStringLiteral("Files")),
                QStringLiteral(";"));
    for (const QString& piece : std::as_const(pieces)) {
        // "a;;b;" gives the two entries "a" and "b".
        if (!piece.isEmpty())
            files_.append(piece);
    }
    const QString section = QStringLiteral("Sha256");
    const QStringList keys = ini.Keys(section);
    for (const QString& key : keys)
        sha256_.insert(key.toLower(), Trimmed(ReadIniString(ini, section, key)).toLower());
    const QString sizes = QStringLiteral("Size");
    for (const QString& key : ini.Keys(sizes)) {
        bool ok = false;
        const qint64 size = Trimmed(ReadIniString(ini, sizes, key)).toLongLong(&ok);
        // Zero, negative and unreadable lengths are left out, so Size returns 0 for them and
        // DownloadEntry uses DefaultMaxEntryBytes.
        if (ok && size > 0)
            size_.insert(key.toLower(), size);
    }
}

QString ReleaseDescription::Sha256(const QString& entry) const {
    return sha256_.value(entry.trimmed().toLower());
}

qint64 ReleaseDescription::Size(const QString& entry) const {
    return size_.value(entry.trimmed().toLower());
}
