// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSync: this device's appends and the merge of the other devices' files.
#include "ProgressSync.h"

#include "ProgressSyncFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char OwnSuffix[] = ".csv";

QByteArray ReadAt(QFile& file, qint64 at, qint64 length) {
    if (length <= 0 || !file.seek(at)) {
        return {};
    }
    return file.read(length);
}

} // namespace

ProgressSync::ProgressSync(ProgressStore& store, QString folder, QString device, Clock clock)
    : store_(store), tables_(store), folder_(std::move(folder)), device_(std::move(device)),
      clock_(std::move(clock)) {}

ProgressSync::~ProgressSync() {
    if (started_) {
        store_.SetSyncHook(false, {});
    }
}

QString ProgressSync::FilesFolder() const {
    return QDir(folder_).filePath(QStringLiteral("lingtide-progress"));
}

QString ProgressSync::OwnFile() const {
    return QDir(FilesFolder()).filePath(device_ + QLatin1String(OwnSuffix));
}

QByteArray ProgressSync::MarkHash(const QByteArray& head, const QByteArray& tail, qint64 offset) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(head);
    hash.addData(tail);
    hash.addData(QByteArray::number(offset));
    return hash.result();
}

ProgressError ProgressSync::Start() {
    const SyncStatus before = status_;
    if (!SyncFile::IsDeviceId(device_)) {
        SetState(SyncStatus::State::Failed, device_);
        Changed(before);
        return {ProgressError::Code::BadInput, device_};
    }
    ProgressError error = tables_.Prepare();
    // The folder as given and the device: either changing means a new file to fill.
    const QString place = QDir::cleanPath(QFileInfo(folder_).absoluteFilePath()) + u'|' + device_;
    if (!error && tables_.Value(QStringLiteral("place"), &error) != place && !error) {
        error = tables_.MoveTo(place);
    }
    if (error) {
        SetState(SyncStatus::State::Failed, error.Detail);
        Changed(before);
        return error;
    }
    store_.SetSyncHook(true, [this](const ReviewEntry&) { Answered(); });
    started_ = true;
    Sync();
    return {};
}

void ProgressSync::Answered() {
    const SyncStatus before = status_;
    Flush();
    Changed(before);
}

int ProgressSync::Sync() {
    if (!started_) {
        return 0;
    }
    const SyncStatus before = status_;
    int added = 0;
    if (Flush()) {
        added = MergeFolder();
    }
    Changed(before);
    return added;
}

bool ProgressSync::Flush() {
    ProgressError error;
    while (true) {
        const std::vector<OutboxEntry> batch = tables_.Outbox(FlushBatch, &error);
        if (error) {
            SetState(SyncStatus::State::Failed, error.Detail);
            return false;
        }
        if (batch.empty()) {
            break;
        }
        QByteArray lines;
        for (const OutboxEntry& e : batch) {
            lines += SyncFile::LineOf(e.Entry, device_);
        }
        if (!AppendLines(lines)) {
            status_.Pending = tables_.OutboxSize(nullptr);
            return false;
        }
        // Lost between the append and here (a crash), the lines are appended once more; the
        // readers take an answer only once.
        if ((error = tables_.DropOutbox(batch.back().Seq))) {
            SetState(SyncStatus::State::Failed, error.Detail);
            return false;
        }
    }
    status_.Pending = 0;
    SetState(SyncStatus::State::Ok);
    return true;
}

bool ProgressSync::AppendLines(const QByteArray& lines) {
    const QFileInfo root(folder_);
    if (!root.isDir()) {
        // A share that is not mounted: its mount point is not filled in its place.
        SetState(SyncStatus::State::Unreachable, QDir::toNativeSeparators(folder_));
        return false;
    }
    const QFileInfo files(FilesFolder());
    if (files.isSymLink() || (files.exists() && !files.isDir())) {
        SetState(SyncStatus::State::Failed, QDir::toNativeSeparators(FilesFolder()));
        return false;
    }
    if (!QDir().mkpath(FilesFolder())) {
        SetState(SyncStatus::State::Unreachable, QDir::toNativeSeparators(FilesFolder()));
        return false;
    }
    QFile file(OwnFile());
    if (!OpenOwnFile(file)) {
        return false;
    }
    // One write of whole lines at the end; a cut one (a crash, a full disk) is taken off by the
    // next OpenOwnFile, and its answers are still in the outbox.
    if (file.write(lines) != lines.size() || !file.flush()) {
        SetState(SyncStatus::State::Unreachable, file.errorString());
        return false;
    }
    return true;
}

bool ProgressSync::OpenOwnFile(QFile& file) {
    const QFileInfo info(file.fileName());
    // A link put in the folder by a peer would send these lines anywhere.
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        SetState(SyncStatus::State::Failed, QDir::toNativeSeparators(file.fileName()));
        return false;
    }
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        SetState(SyncStatus::State::Unreachable, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    qint64 keep = size;
    if (size > 0) {
        const SyncFile::HeaderRead header = SyncFile::ReadHeader(ReadAt(file, 0, 256));
        if (header.What == SyncFile::HeaderRead::Kind::Newer ||
            header.What == SyncFile::HeaderRead::Kind::Foreign) {
            // Not this program's lines, or a newer one's: nothing is added to them.
            SetState(SyncStatus::State::Failed, QDir::toNativeSeparators(file.fileName()));
            return false;
        }
        if (header.What == SyncFile::HeaderRead::Kind::Incomplete) {
            keep = 0;
        } else if (ReadAt(file, size - 1, 1) != "\n") {
            const qint64 window = std::min<qint64>(size, 64 * 1024);
            const QByteArray tail = ReadAt(file, size - window, window);
            keep = std::max<qint64>(header.Length, size - window + tail.lastIndexOf('\n') + 1);
        }
    }
    if ((keep != size && !file.resize(keep)) ||
        (keep == 0 && file.write(SyncFile::Header()) != SyncFile::Header().size()) ||
        !file.seek(file.size())) {
        SetState(SyncStatus::State::Unreachable, file.errorString());
        return false;
    }
    return true;
}
