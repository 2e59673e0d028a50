// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSync: reading the other devices' files into the review log, and the status.
#include "ProgressSync.h"

#include "ProgressSyncFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <tuple>

namespace {

// A length of zero or a failed seek gives an empty array, so hashing at offset 0 needs no special
// case. Fewer bytes than asked for may come back near the end of the file.
QByteArray Read(QFile& file, qint64 at, qint64 length) {
    if (length <= 0 || !file.seek(at)) {
        return {};
    }
    return file.read(length);
}

// Reads at most 8 KiB however long the file is. At offset 100 both windows are the same 100 bytes;
// at 10000 they are bytes 0 to 4095 and 5904 to 9999.
QByteArray HashOf(QFile& file, qint64 offset) {
    const qint64 window = std::min<qint64>(offset, 4096);
    return ProgressSync::MarkHash(Read(file, 0, window), Read(file, offset - window, window),
                                  offset);
}

} // namespace

int ProgressSync::MergeFolder() {
    // Tests the synced folder itself, not the subfolder in it, so a share that is not mounted
    // shows as Unreachable instead of passing for a folder without files.
    if (!QFileInfo(folder_).isDir()) {
        SetState(SyncStatus::State::Unreachable, QDir::toNativeSeparators(folder_));
        return 0;
    }
    ProgressError error;
    std::map<QString, SyncFileMark> marks = tables_.Marks(&error);
    if (error) {
        SetState(SyncStatus::State::Failed, error.Detail);
        return 0;
    }
    // Plain files only: no links (their target is a path the folder names), no hidden
    // temporary files of the syncer. Conflict copies end in .csv too and are read alike.
    const QFileInfoList files =
        QDir(FilesFolder())
            .entryInfoList({QStringLiteral("*.csv")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    const QString own = QFileInfo(OwnFile()).fileName();
    int added = 0;
    int read = 0;
    // Rebuilt on each pass from the marks, which store a count per file, so files with nothing new
    // still contribute theirs.
    status_.Skipped = 0;
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        if (name == own) {
            continue;
        }
        if (++read > MaxFiles) {
            foreign_.insert(name);
            continue;
        }
        // A file without a stored mark gets a default one here, offset 0 and no hash. MergeFile
        // updates the mark in place, so its Skipped has to be read after the call.
        added += MergeFile(name, marks[name]);
        status_.Skipped += marks[name].Skipped;
    }
    status_.Newer = QStringList(newer_.begin(), newer_.end());
    status_.Foreign = QStringList(foreign_.begin(), foreign_.end());
    status_.LastSyncMs = clock_();
    return added;
}

int ProgressSync::MergeFile(const QString& name, SyncFileMark& mark) {
    QFile file(QDir(FilesFolder()).filePath(name));
    if (file.size() > SyncFile::MaxFileBytes) {
        foreign_.insert(name);
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return 0; // a syncer may hold it for a moment: the next pass tries again
    }
    const qint64 size = file.size();
    // All work goes into a copy; `mark` takes it over only after Merge has succeeded. On a failure
    // the old mark stands and the same bytes are read again next time.
    SyncFileMark next = mark;
    // Shrunk or replaced by other bytes: read again from the start; the log takes each
    // answer once.
    if (next.Offset > size || HashOf(file, next.Offset) != next.Hash) {
        next = {};
    }
    // Everything was taken already. A default mark has no hash, so an empty file goes on to the
    // header check and ends there as Incomplete.
    if (next.Offset == size && !next.Hash.isEmpty()) {
        return 0;
    }
    if (next.Offset == 0) {
        // The header alone first: a file left alone is not read through on every pass.
        newer_.erase(name);
        foreign_.erase(name);
        // 512 bytes are enough to settle the kind: Incomplete can only come from a file that is
        // still shorter than that. Its mark stays at offset 0, so the header is looked at again on
        // the next pass.
        const SyncFile::HeaderRead header =
            SyncFile::ReadHeader(Read(file, 0, std::min<qint64>(size, 512)));
        if (header.What == SyncFile::HeaderRead::Kind::Newer)
            newer_.insert(name);
        if (header.What == SyncFile::HeaderRead::Kind::Foreign)
            foreign_.insert(name);
        if (header.What != SyncFile::HeaderRead::Kind::Ours)
            return 0;
        next.Offset = header.Length;
    }
    const QByteArray bytes = Read(file, next.Offset, size - next.Offset);
    const SyncFile::LinesRead lines = SyncFile::ReadLines(bytes);
    // Moves past whole lines only. With offset 62, size 200 and the last line end closing at byte
    // 180, Consumed is 118 and the offset becomes 180; the other 20 bytes are read again later.
    // The hash below covers the new offset, so it must come after this.
    next.Offset += lines.Consumed;
    next.Hash = HashOf(file, next.Offset);
    next.Skipped += lines.Skipped;
    ProgressError error;
    const int added = tables_.Merge(lines.Entries, name, next, &error);
    if (error) {
        SetState(SyncStatus::State::Failed, error.Detail);
        return 0;
    }
    mark = next;
    return added;
}

int ProgressSync::ShareMissing() {
    if (!started_) {
        return 0;
    }
    const SyncStatus before = status_;
    using Key = std::tuple<QString, QString, qint64>;
    // The key is the one review_log is unique by. The rating is left out, so an answer held with
    // another rating does not count as missing.
    std::set<Key> held;
    ProgressError error;
    for (const OutboxEntry& e : tables_.Outbox(std::numeric_limits<int>::max(), &error)) {
        held.emplace(e.Entry.Vocabulary, e.Entry.Word, e.Entry.ReviewedAt);
    }
    // This device's own file is not passed over here, unlike in MergeFolder: what it already holds
    // must not be appended again.
    const QFileInfoList files =
        QDir(FilesFolder())
            .entryInfoList({QStringLiteral("*.csv")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (qsizetype i = 0; i < files.size() && i < MaxFiles; ++i) {
        QFile file(files[i].filePath());
        if (file.size() > SyncFile::MaxFileBytes || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        const SyncFile::HeaderRead header = SyncFile::ReadHeader(bytes);
        if (header.What != SyncFile::HeaderRead::Kind::Ours) {
            continue;
        }
        for (const ReviewEntry& e :
             SyncFile::ReadLines(QByteArrayView(bytes).sliced(header.Length)).Entries) {
            held.emplace(e.Vocabulary, e.Word, e.ReviewedAt);
        }
    }
    std::vector<ReviewEntry> missing;
    for (ReviewEntry& e : store_.ReviewLog(&error)) {
        if (!held.contains({e.Vocabulary, e.Word, e.ReviewedAt})) {
            missing.push_back(std::move(e));
        }
    }
    if (!error) {
        error = tables_.Queue(missing);
    }
    if (error) {
        SetState(SyncStatus::State::Failed, error.Detail);
    } else {
        // The answers are in the outbox by now, so the result is not needed: if the folder cannot
        // be written, they wait there and still count in the return value.
        Flush();
    }
    Changed(before);
    return error ? 0 : static_cast<int>(missing.size());
}

// Replaces the detail every time, so a call without one clears the text of an earlier failure. The
// hook is not called here; that is left to Changed.
void ProgressSync::SetState(SyncStatus::State state, const QString& detail) {
    status_.Now = state;
    status_.Detail = detail;
}

// `before` is a copy taken when the operation began, so several changes in between lead to one
// call of the hook, and none if the status ended as it started.
void ProgressSync::Changed(const SyncStatus& before) {
    if (statusHook_ && !(before == status_)) {
        statusHook_();
    }
}
