// SPDX-License-Identifier: GPL-3.0-or-later
// AtomicFile: a file written whole through a temporary file and a rename, or not at all.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Every step is checked: a write, the flush of the buffer, the sync to disk and the rename. After
// the first failure nothing more is written, Commit() fails, the old file stays as it was and
// ErrorString() names the file and gives the system's reason ("No space left on device").
// Destroyed without a successful Commit(), it removes the temporary file.
class AtomicFile {
public:
    // Bytes gathered before they go to the temporary file; a larger write goes out directly.
    static constexpr qsizetype BufferSize = 64 * 1024;

    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open();
    bool Write(QByteArrayView bytes);
    bool Commit();

    bool Failed() const { return !error_.isEmpty(); }
    QString ErrorString() const { return error_; }

private:
    bool WriteOut(QByteArrayView bytes);
    bool Drain();
    bool Fail(const QString& reason);

    QString path_;
    QSaveFile file_;
    QByteArray buffer_;
    QString error_;
    bool open_ = false;
};
