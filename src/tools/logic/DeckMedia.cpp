// SPDX-License-Identifier: GPL-3.0-or-later
// DeckMedia: reading a package's media map and entries, and keeping the files beside a
// vocabulary.
#include "DeckMedia.h"

#include "ProgramTools.h"
#include "TextTools.h"
#include "VocabularyMedia.h"
#include "ZipHandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <zip.h>
#include <zstd.h>

#include <memory>
#include <optional>

namespace {
// Turns a list of wanted sound names into files in a temporary folder, and later copies those a
// vocabulary needs into its own media folder. TakePackageMedia finds each name's zip entry through
// a map and TakeListMedia looks on disk; both hand the bytes to ImportedMedia::Add, which applies
// the name and size rules and records file, size and words. A sound that fails is counted as
// refused and the next one is tried. SaveBeside works from what Add recorded, so it comes after
// the Take call, while the ImportedMedia still lives.
constexpr qint64 MaxMapBytes = qint64(16) << 20;

bool IsZstd(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray::fromHex("28b52ffd"));
}

// The bytes of a zstd stream, or nothing when it is damaged or unpacks to more than limit.
std::optional<QByteArray> Unzstd(const QByteArray& bytes, qint64 limit) {
    std::unique_ptr<ZSTD_DStream, DStreamFree> stream(ZSTD_createDStream());
    if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get())))
        return std::nullopt;
    QByteArray out;
    QByteArray chunk(int(ZSTD_DStreamOutSize()), Qt::Uninitialized);
    ZSTD_inBuffer input{bytes.constData(), size_t(bytes.size()), 0};
    size_t result = 1;
    while (input.pos < input.size) {
        ZSTD_outBuffer output{chunk.data(), size_t(chunk.size()), 0};
        result = ZSTD_decompressStream(stream.get(), &output, &input);
        // The limit is tested before the append, so out never grows past it, however much the
        // stream unpacks to.
        if (ZSTD_isError(result) || out.size() + qint64(output.pos) > limit)
            return std::nullopt;
        out.append(chunk.constData(), qsizetype(output.pos));
    }
    // Zero means a frame ended and was fully flushed; anything else means the bytes ran out inside
    // one. Empty input fails here too, as result starts at 1.
    if (result != 0)
        return std::nullopt;
    return out;
}

// A zip entry's bytes, or nothing when it is missing, unreadable or larger than limit.
std::optional<QByteArray> EntryBytes(zip_t* zip, const QString& name, qint64 limit) {
    const zip_int64_t at = zip_name_locate(zip, name.toUtf8().constData(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (at < 0 || zip_stat_index(zip, zip_uint64_t(at), 0, &stat) != 0)
        return std::nullopt;
    // A declared size lets an oversized entry go before it is read; the loop below still counts,
    // as the declaration may be absent or untrue.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(limit))
        return std::nullopt;
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(zip, zip_uint64_t(at), 0));
    if (!entry)
        return std::nullopt;
    QByteArray bytes;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (n < 0 || bytes.size() + n > limit)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(chunk.constData(), qsizetype(n));
    }
}

// Protocol-buffer reading, as much as the newer media list needs.
struct Wire {
    const QByteArray& bytes;
    qsizetype at = 0;
    // Adds seven bits per byte, lowest first, until a byte with a clear top bit: E5 07 gives 101 +
    // 7 * 128 = 997. False when the bytes run out, or after ten bytes that all ask for more.
    bool Varint(quint64& value) {
        value = 0;
        for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
            const auto b = quint8(bytes[at++]);
            value |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    // Skips or returns a field's payload; false on damage.
    bool Field(quint64& number, quint64& varint, QByteArray& payload) {
        quint64 key = 0;
        if (!Varint(key))
            return false;
        // The key's low three bits choose the payload's form and the rest is the field number: F8
        // 0F reads as 2040, so number 255 with form 0.
        number = key >> 3;
        switch (key & 7) {
        case 0:
            return Varint(varint);
        case 1:
            at += 8;
            return at <= bytes.size();
        case 5:
            at += 4;
            return at <= bytes.size();
        case 2: {
            quint64 length = 0;
            // The length is compared unsigned with what is left, so a huge one fails before it is
            // narrowed to qsizetype.
            if (!Varint(length) || length > quint64(bytes.size() - at))
                return false;
            payload = bytes.mid(at, qsizetype(length));
            at += qsizetype(length);
            return true;
        }
        default:
            return false;
        }
    }
};

// The newer media list: entries (field 1) of name (1) and, in some, the number of the zip
// entry (255); the others are numbered in their order.
QHash<QString, QString> ParseMediaList(const QByteArray& bytes) {
    QHash<QString, QString> entryOf;
    Wire list{bytes};
    quint64 number = 0, varint = 0;
    QByteArray entry;
    int index = 0;
    // Damage ends the loop quietly; the names read up to then are still returned.
    while (list.at < bytes.size() && list.Field(number, varint, entry)) {
        if (number != 1)
            continue;
        Wire fields{entry};
        QString name;
        // Every entry uses up a position, even one that carries its own number: if the second of
        // three gives 7, the entries are "0", "7" and "2".
        QString zipName = QString::number(index++);
        QByteArray payload;
        while (fields.at < entry.size() && fields.Field(number, varint, payload)) {
            if (number == 1)
                name = QString::fromUtf8(payload);
            else if (number == 255)
                zipName = QString::number(varint);
        }
        if (!name.isEmpty() && !entryOf.contains(name))
            entryOf.insert(name, zipName);
    }
    return entryOf;
}

// media name -> zip entry, from the package's "media" entry in either form.
QHash<QString, QString> MediaMap(zip_t* zip) {
    std::optional<QByteArray> bytes = EntryBytes(zip, QStringLiteral("media"), MaxMapBytes);
    if (!bytes)
        return {};
    if (IsZstd(*bytes)) {
        bytes = Unzstd(*bytes, MaxMapBytes);
        return bytes ? ParseMediaList(*bytes) : QHash<QString, QString>();
    }
    QHash<QString, QString> entryOf;
    // The JSON maps entry to name, so it is turned round: {"0": "a.mp3"} becomes a.mp3 -> 0. Text
    // that is no JSON object yields no names, and each wanted sound is then refused.
    const QJsonObject map = QJsonDocument::fromJson(*bytes).object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString name = it.value().toString();
        if (!name.isEmpty() && !entryOf.contains(name))
            entryOf.insert(name, it.key());
    }
    return entryOf;
}
} // namespace

QString SoundReference(const QStringList& fields) {
    static const QRegularExpression sound(QStringLiteral("\\[sound:([^\\]]+)\\]"));
    for (const QString& field : fields) {
        if (!field.contains(QLatin1String("[sound:")))
            continue;
        const QRegularExpressionMatch m = sound.match(field);
        if (m.hasMatch())
            return Trimmed(m.captured(1));
    }
    return QString();
}

ImportedMedia::ImportedMedia()
    : dir_(QDir::tempPath() + QStringLiteral("/lingtide-media-XXXXXX")) {}

QString ImportedMedia::PathOf(const QString& word) const {
    const QString name = FileOf(word);
    return name.isEmpty() ? QString() : Folder() + QLatin1Char('/') + name;
}

bool ImportedMedia::Add(const QString& name, const QByteArray& bytes, const QStringList& words) {
    // The total is tested only for a new name, since a name already kept adds no bytes. A failed
    // call counts its own refusal, so callers must not call Refuse for it as well.
    if (!Usable() || !IsSafeMediaName(name) || !IsAudioName(name) || bytes.isEmpty() ||
        bytes.size() > MaxFileBytes ||
        (!kept_.contains(name) && total_ + bytes.size() > MaxTotalBytes)) {
        ++refused_;
        return false;
    }
    // Bytes already kept under this name stay; a second call only links more words. kept_ and
    // total_ change after the write succeeds, so a failed name takes no room and may be tried
    // again.
    if (!kept_.contains(name)) {
        if (!WriteFileAtomically(Folder() + QLatin1Char('/') + name, bytes)) {
            ++refused_;
            return false;
        }
        kept_.insert(name, bytes.size());
        total_ += bytes.size();
    }
    for (const QString& word : words) {
        // The first recording of a word wins.
        if (!files_.contains(word))
            files_.insert(word, name);
    }
    return true;
}

void TakePackageMedia(const QString& packagePath, const WantedSounds& wanted,
                      ImportedMedia& media) {
    if (wanted.isEmpty())
        return;
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY, &error));
    // Without a readable zip the map is empty, so every name is refused below and EntryBytes never
    // gets a null zip.
    const QHash<QString, QString> entryOf = zip ? MediaMap(zip.get()) : QHash<QString, QString>();
    for (const auto& [name, words] : wanted) {
        // A map's name is never used as a path: only a plain name inside the media folder.
        const QString entry = entryOf.value(name);
        if (!IsSafeMediaName(name) || entry.isEmpty()) {
            media.Refuse();
            continue;
        }
        std::optional<QByteArray> bytes = EntryBytes(zip.get(), entry, ImportedMedia::MaxFileBytes);
        // An entry may be compressed on its own inside the zip; the limit holds for the stored
        // bytes and again for the unpacked ones.
        if (bytes && IsZstd(*bytes))
            bytes = Unzstd(*bytes, ImportedMedia::MaxFileBytes);
        if (!bytes)
            media.Refuse();
        else
            media.Add(name, *bytes, words);
    }
}

void TakeListMedia(const QString& listPath, const WantedSounds& wanted, ImportedMedia& media) {
    const QString folder = QFileInfo(listPath).absolutePath();
    for (const auto& [name, words] : wanted) {
        if (!IsSafeMediaName(name)) {
            media.Refuse();
            continue;
        }
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.exists())
            file.setFileName(folder + QStringLiteral("/collection.media/") + name);
        // The size comes first so that readAll is not used on a file over the limit; a name found
        // in neither place fails at open.
        if (file.size() > ImportedMedia::MaxFileBytes || !file.open(QIODevice::ReadOnly)) {
            media.Refuse();
            continue;
        }
        media.Add(name, file.readAll(), words);
    }
}

bool ImportedMedia::SaveBeside(const QString& vocabularyPath, const QStringList& words,
                               QString* error) const {
    QList<MediaIndexEntry> entries;
    for (const QString& word : words) {
        const QString name = files_.value(word);
        if (!name.isEmpty())
            entries.append({word, name});
    }
    // Nothing to keep counts as success, and no folder is made.
    if (entries.isEmpty())
        return true;
    const QString target = MediaFolderOf(vocabularyPath);
    if (!QDir().mkpath(target)) {
        *error = target + QStringLiteral(": the folder cannot be made");
        return false;
    }
    for (const MediaIndexEntry& e : std::as_const(entries)) {
        const QString to = target + QLatin1Char('/') + e.File;
        // Words may share a file: the first copies it, and the next finds it there at the kept
        // size.
        if (QFileInfo::exists(to) && QFileInfo(to).size() == kept_.value(e.File))
            continue;
        QFile from(Folder() + QLatin1Char('/') + e.File);
        if (!from.open(QIODevice::ReadOnly) || !WriteFileAtomically(to, from.readAll(), error))
            return false;
    }
    // Written last, so a failed copy returns before the index is touched; copies already made
    // stay.
    return WriteFileAtomically(MediaIndexPath(target), MediaIndexBytes(entries), error);
}
