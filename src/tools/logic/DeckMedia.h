// SPDX-License-Identifier: GPL-3.0-or-later
// DeckMedia: the recordings an import brings along: the sound files its notes name
// ("[sound:x.mp3]"), taken from a deck package's media (its media map and numbered entries) or
// from beside a word list, held in a temporary folder until Export keeps them beside the
// vocabulary with an index of word and file.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

// The media name of the first "[sound:…]" in the fields, as written; empty when there is none.
QString SoundReference(const QStringList& fields);

// The recordings of one import: word -> file name in Folder().
class ImportedMedia {
public:
    // One sound file and all of them together; a larger one is refused.
    static constexpr qint64 MaxFileBytes = qint64(32) << 20;
    static constexpr qint64 MaxTotalBytes = qint64(512) << 20;

    ImportedMedia();
    bool Usable() const { return dir_.isValid(); }
    QString Folder() const { return dir_.path(); }
    // The file name kept for a word (empty when it has none).
    QString FileOf(const QString& word) const { return files_.value(word); }
    QString PathOf(const QString& word) const;
    int Count() const { return int(files_.size()); }
    // Names refused: unsafe, not a sound, missing, unreadable or too large.
    int Refused() const { return refused_; }

    // Keeps bytes under name for the words; false (and counted as refused) when the name is not
    // a safe sound file name, the bytes are too large or cannot be written.
    bool Add(const QString& name, const QByteArray& bytes, const QStringList& words);
    void Refuse() { ++refused_; }
    // The words and files a vocabulary of these words keeps; the rest is dropped.
    bool SaveBeside(const QString& vocabularyPath, const QStringList& words, QString* error) const;

private:
    QTemporaryDir dir_;
    QHash<QString, QString> files_;
    QHash<QString, qint64> kept_; // name -> size
    qint64 total_ = 0;
    int refused_ = 0;
};

// Which words each media name is for, in the order the names first came.
using WantedSounds = QList<std::pair<QString, QStringList>>;

// The sounds of a deck package: its "media" map (JSON, or the newer zstd-compressed list) tells
// which numbered entry holds each name; an entry compressed with zstd is unpacked, within the
// size limits. Names the map gives as paths ("../x", "/etc/x") are refused.
void TakePackageMedia(const QString& packagePath, const WantedSounds& wanted, ImportedMedia& media);
// The sounds of a word list: files of those names beside it, or in its collection.media folder.
void TakeListMedia(const QString& listPath, const WantedSounds& wanted, ImportedMedia& media);
