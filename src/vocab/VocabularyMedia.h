// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyMedia: the recordings that came with a vocabulary, kept in a folder beside its file
// ("data/<name>.media/") with an index of word and file, one "word<TAB>file" line each.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// The media folder of a vocabulary file: "…/name.qvl" -> "…/name.media".
QString MediaFolderOf(const QString& vocabularyPath);
// The index file inside a media folder.
QString MediaIndexPath(const QString& mediaFolder);

// A media file's name as it may be kept in a media folder: a plain name inside it (no folder
// part, no "..", not absolute, no drive, no control characters, not hidden), at most 200
// characters long.
bool IsSafeMediaName(const QString& name);
// The sound files a recording may be: mp3, ogg, oga, opus, wav, m4a, aac, flac, by extension.
bool IsAudioName(const QString& name);

struct MediaIndexEntry {
    QString Word;
    QString File;
};
// The index's bytes (UTF-8, LF lines); entries whose word holds a tab or line break or whose
// file is not a safe name are left out.
QByteArray MediaIndexBytes(const QList<MediaIndexEntry>& entries);
// word -> file from an index's bytes; lines that are not "word<TAB>safe name" are skipped.
QHash<QString, QString> ParseMediaIndex(const QByteArray& bytes);

// The recordings of the vocabularies, read from their index when first asked and read again
// when the index changes.
class RecordingIndex {
public:
    // The recording of the word in the vocabulary stored at vocabularyPath: the path of an
    // existing file in its media folder, or empty.
    QString RecordingOf(const QString& vocabularyPath, const QString& word);

private:
    struct Read {
        QDateTime Modified;
        qint64 Size = -1;
        QHash<QString, QString> Files;
    };
    QHash<QString, Read> indexes_;
};
