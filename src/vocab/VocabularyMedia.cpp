// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyMedia: media folders, their index, and the names allowed in them.
#include "VocabularyMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Finds the recording that belongs to a word of a vocabulary file, through a tab-separated index
// kept in a media folder beside that file. The folder and index paths are derived from the
// vocabulary path alone. Writing and parsing the index apply the same name check, so a name that
// fails it neither enters an index nor comes out of one. RecordingOf keeps parsed indexes per
// vocabulary path and reads one again when its size or modification time differs.
QString MediaFolderOf(const QString& vocabularyPath) {
    QString base = vocabularyPath;
    // "a/b.QVL" gives "a/b.media"; a path without the suffix keeps its whole name, so "a/b.txt"
    // gives "a/b.txt.media".
    if (base.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".media");
}

QString MediaIndexPath(const QString& mediaFolder) {
    return mediaFolder + QStringLiteral("/index.tsv");
}

bool IsSafeMediaName(const QString& name) {
    // The leading-dot test also rejects "." and "..", which hold no separator for the loop below
    // to catch.
    if (name.isEmpty() || name.size() > 200 || name.startsWith(QLatin1Char('.')) ||
        name == QLatin1String("index.tsv"))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 0x7F || c == QLatin1Char('/') ||
            c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

bool IsAudioName(const QString& name) {
    static const QStringList kinds = {
        QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus"),
        QStringLiteral("wav"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("flac"),
    };
    return kinds.contains(QFileInfo(name).suffix().toLower());
}

QByteArray MediaIndexBytes(const QList<MediaIndexEntry>& entries) {
    QByteArray bytes;
    for (const MediaIndexEntry& e : entries) {
        // A tab or line break in the word would shift the fields when the index is parsed, so such
        // an entry is left out.
        if (e.Word.isEmpty() || e.Word.contains(QLatin1Char('\t')) ||
            e.Word.contains(QLatin1Char('\n')) || e.Word.contains(QLatin1Char('\r')) ||
            !IsSafeMediaName(e.File))
            continue;
        bytes += e.Word.toUtf8() + '\t' + e.File.toUtf8() + '\n';
    }
    return bytes;
}

QHash<QString, QString> ParseMediaIndex(const QByteArray& bytes) {
    QHash<QString, QString> files;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Skips lines without a tab (-1) and lines with an empty word (0), including the empty
        // piece after the final line feed.
        if (tab <= 0)
            continue;
        const QString word = QString::fromUtf8(line.left(tab));
        const QString file = QString::fromUtf8(line.mid(tab + 1)).remove(QLatin1Char('\r'));
        // For a repeated word the first usable line wins.
        if (IsSafeMediaName(file) && !files.contains(word))
            files.insert(word, file);
    }
    return files;
}

QString RecordingIndex::RecordingOf(const QString& vocabularyPath, const QString& word) {
    if (vocabularyPath.isEmpty() || word.isEmpty())
        return QString();
    const QString folder = MediaFolderOf(vocabularyPath);
    const QFileInfo index(MediaIndexPath(folder));
    if (!index.isFile()) {
        indexes_.remove(vocabularyPath);
        return QString();
    }
    Read& read = indexes_[vocabularyPath];
    if (read.Size != index.size() || read.Modified != index.lastModified()) {
        QFile file(index.filePath());
        // An index larger than any vocabulary needs is not read.
        read.Files = file.size() <= (qint64(8) << 20) && file.open(QIODevice::ReadOnly)
                         ? ParseMediaIndex(file.readAll())
                         : QHash<QString, QString>();
        // Stored even when the index was too large or could not be opened, so it counts as empty
        // until its size or time changes.
        read.Size = index.size();
        read.Modified = index.lastModified();
    }
    const QString name = read.Files.value(word);
    if (name.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    // Checked on each call, since a recording can vanish while the index stays unchanged.
    return QFileInfo(path).isFile() ? path : QString();
}
