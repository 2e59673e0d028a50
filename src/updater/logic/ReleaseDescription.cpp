// ReleaseDescription: parsed with the program's own INI reader from a private temporary copy.
#include "ReleaseDescription.h"

#include "IniFile.h"
#include "QvlFunc.h"

#include <QTemporaryFile>

ReleaseDescription::ReleaseDescription(const QByteArray& bytes) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size())
        return; // reads as an empty release, which the run refuses
    file.close();
    const IniFile ini(file.fileName());
    version_ = Trimmed(ini.ReadString(QStringLiteral("App"), QStringLiteral("Version")));
    QStringList pieces;
    SplitString(pieces, ini.ReadString(QStringLiteral("File"), QStringLiteral("Files")),
                QStringLiteral(";"));
    for (const QString& piece : std::as_const(pieces)) {
        if (!piece.isEmpty())
            files_.append(piece);
    }
    const QString section = QStringLiteral("Sha256");
    const QStringList keys = ini.Keys(section);
    for (const QString& key : keys)
        sha256_.insert(key.toLower(), Trimmed(ini.ReadString(section, key)).toLower());
}

QString ReleaseDescription::Sha256(const QString& entry) const {
    return sha256_.value(entry.trimmed().toLower());
}
