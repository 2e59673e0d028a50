// ReleaseDescription: parsed with the program's own INI reader, in memory.
#include "ReleaseDescription.h"

#include "IniFile.h"
#include "QvlFunc.h"

// Reads version, entries and hashes out of the INI bytes once, so later calls answer from memory.
// Hash keys are stored in lower case, and Sha256 lowers its argument to match.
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
}

// The entry is trimmed for the lookup only; Files still returns it with its blanks.
QString ReleaseDescription::Sha256(const QString& entry) const {
    return sha256_.value(entry.trimmed().toLower());
}
