// SPDX-License-Identifier: GPL-3.0-or-later
// AtomicFile: buffered writes into a QSaveFile, each step checked.
#include "AtomicFile.h"

#include <QDir>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// QSaveFile's own text where it has one, else the system's text for the error number.
QString Reason(const QSaveFile& file, int code) {
    const QString text = file.errorString();
    if (code != 0 && (text.isEmpty() || text == "Unknown error"_L1))
        return qt_error_string(code);
    return text.isEmpty() ? u"Unknown error"_s : text;
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : path_(path), file_(path) {}

AtomicFile::~AtomicFile() {
    // Never committed: the temporary file goes (QSaveFile's destructor would remove it too).
    if (open_)
        file_.cancelWriting();
}

bool AtomicFile::Fail(const QString& reason) {
    if (error_.isEmpty())
        error_ = u"Cannot write \"%1\": %2"_s.arg(QDir::toNativeSeparators(path_), reason);
    if (open_) {
        file_.cancelWriting();
        open_ = false;
    }
    buffer_ = QByteArray();
    return false;
}

bool AtomicFile::Open() {
    // Unbuffered: QFileDevice's own buffer would hold small files until the close, where a
    // failed flush goes unnoticed by QSaveFile::commit(). This class buffers instead.
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(Reason(file_, errno));
    open_ = true;
    error_.clear();
    return true;
}

bool AtomicFile::Write(QByteArrayView bytes) {
    if (!open_)
        return Failed() ? false : Fail(u"the file is not open"_s);
    if (buffer_.size() + bytes.size() > BufferSize && !Drain())
        return false;
    if (bytes.size() >= BufferSize)
        return WriteOut(bytes);
    buffer_.append(bytes);
    return true;
}

bool AtomicFile::WriteOut(QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file_.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return Fail(Reason(file_, errno));
        done += n;
    }
    return true;
}

// Writes out the buffer, keeping its memory for the next bytes.
bool AtomicFile::Drain() {
    if (!WriteOut(buffer_))
        return false;
    buffer_.truncate(0);
    return true;
}

bool AtomicFile::Commit() {
    if (!open_)
        return Failed() ? false : Fail(u"the file is not open"_s);
    if (!Drain())
        return false;
    errno = 0;
    if (!file_.flush())
        return Fail(Reason(file_, errno));
#ifdef Q_OS_UNIX
    // A full disk may only show when the data is allocated; file systems without sync say
    // EINVAL and are fine.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(qt_error_string(errno));
#endif
    errno = 0;
    if (!file_.commit()) {
        open_ = false;
        return Fail(Reason(file_, errno));
    }
    open_ = false;
    buffer_ = QByteArray();
    return true;
}
