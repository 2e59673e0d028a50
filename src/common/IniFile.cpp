// SPDX-License-Identifier: GPL-3.0-or-later
// IniFile: an INI document kept in step with its file, rewritten atomically.
#include "IniFile.h"

#include "ProgramTools.h"
#include "TextTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

// Keeps an IniDocument in step with a file on disk. Outside a batch, reads and writes first pass
// through ReloadIfChanged, which compares the file's existence, time and size with the remembered
// ones and parses it again on a difference. A write edits the document in memory and then either
// saves at once or, while a Batch is open, only marks it pending for Commit. Both ways keep a copy
// of the document, so a failed save leaves memory matching the old file.
bool ParseIniInt(const QString& text, int* value) {
    const QString t = Trimmed(text);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith("0x"_L1, Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Parsing in 64 bits lets the range be checked before narrowing: "0x1F" gives 31, while
    // "0xFFFFFFFF" is 4294967295, above INT_MAX, and is refused with *value untouched.
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// The reset values describe a missing file, so ReloadIfChanged keeps the fresh document when there
// is none and reads the file when there is one.
void IniFile::Open(const QString& path) {
    path_ = path;
    stamp_ = QDateTime();
    size_ = -1;
    exists_ = false;
    doc_ = IniDocument();
    ReloadIfChanged();
}

void IniFile::Close() {
    path_.clear();
    doc_ = IniDocument();
    batch_ = nullptr;
    pending_ = false;
}

IniFile::Encoding IniFile::FileEncoding() const {
    ReloadIfChanged();
    return doc_.FileEncoding();
}

bool IniFile::HasByteOrderMark() const {
    ReloadIfChanged();
    return doc_.HasByteOrderMark();
}

QString IniFile::Named(const QString& what) const {
    return u"Cannot write \"%1\": %2"_s.arg(QDir::toNativeSeparators(path_), what);
}

// Another program (the updater, a second copy) may change the file: re-read it when it did. An
// open batch keeps what it holds until it is committed or dropped.
void IniFile::ReloadIfChanged() const {
    if (path_.isEmpty() || batch_)
        return;
    const QFileInfo info(path_);
    const bool exists = info.exists();
    const QDateTime stamp = exists ? info.lastModified() : QDateTime();
    const qint64 size = exists ? info.size() : -1;
    if (exists == exists_ && stamp == stamp_ && size == size_ && (exists || size_ == -1))
        return;
    exists_ = exists;
    stamp_ = stamp;
    size_ = size;
    doc_ = IniDocument();
    refusal_ = Refusal::None;
    if (!exists)
        return;
    // A folder, a device or a pipe in the file's place, or a file far too large to be one of
    // ours, is left alone: reading it could block or take all memory, and writing it would
    // replace it.
    QFile file(path_);
    if (!info.isFile())
        refusal_ = Refusal::NotAFile;
    else if (size > MaxFileBytes)
        refusal_ = Refusal::TooLarge;
    else if (!file.open(QIODevice::ReadOnly))
        refusal_ = Refusal::Unreadable;
    else
        doc_ = IniDocument::FromBytes(file.read(MaxFileBytes));
}

IniFile::Refusal IniFile::Refused() const {
    ReloadIfChanged();
    return refusal_;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    ReloadIfChanged();
    return ReadIniString(doc_, section, key, defaultValue);
}

QString ReadIniString(const IniDocument& doc, const QString& section, const QString& key,
                      const QString& defaultValue) {
    QString value;
    if (!doc.Find(section, key, &value))
        return defaultValue;
    // Only the returned copy is cut; the document keeps the whole value, so saving another key
    // does not shorten this one.
    return value.left(IniFile::MaxValueLength);
}

int IniFile::ReadInt(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    // A missing key reads as an empty string, which does not parse, so it ends in defaultValue
    // just as malformed text does.
    return ParseIniInt(ReadString(section, key), &value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const QString text = Trimmed(ReadString(section, key));
    int value = 0;
    if (ParseIniInt(text, &value))
        return value != 0;
    if (text.compare("true"_L1, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("false"_L1, Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    ReloadIfChanged();
    return doc_.Find(section, key, nullptr);
}

QStringList IniFile::Sections() const {
    ReloadIfChanged();
    return doc_.Sections();
}

QStringList IniFile::Keys(const QString& section) const {
    ReloadIfChanged();
    return doc_.Keys(section);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (path_.isEmpty())
        throw IniWriteError("No settings file is open");
    ReloadIfChanged();
    if (refusal_ != Refusal::None)
        throw IniWriteError(Named(refusal_ == Refusal::NotAFile ? u"it is not a regular file"_s
                                  : refusal_ == Refusal::TooLarge
                                      ? u"it is larger than 1 MB, so it is left as it is"_s
                                      : u"it cannot be read, so it is left as it is"_s)
                                .toStdString());
    if (!doc_.IsWritable())
        throw IniWriteError(
            Named(u"its text encoding is not recognised, so it is left as it is"_s).toStdString());
    const IniDocument backup = doc_;
    doc_.Set(section, key, value);
    if (batch_) {
        pending_ = true;
        return;
    }
    try {
        Save();
    } catch (...) {
        doc_ = backup;
        throw;
    }
}

void IniFile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? u"-1"_s : u"0"_s);
}

void IniFile::Save() {
    const QFileInfo info(path_);
    // The owner's write bit, not access(): a read-only settings file stays read-only for root too.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw IniWriteError(Named(u"the file is read-only"_s).toStdString());
    const QByteArray bytes = doc_.ToBytes();
    QString error;
    if (!WriteFileAtomically(path_, bytes, &error))
        throw IniWriteError(error.toStdString());
    exists_ = true;
    // Remembering the new time and size keeps the next read from parsing our own write again.
    const QFileInfo written(path_);
    stamp_ = written.lastModified();
    size_ = written.size();
}

void IniFile::Flush() {
    if (path_.isEmpty())
        return;
#ifdef Q_OS_UNIX
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
#endif
}

IniFile::Batch::Batch(IniFile& file) : file_(file) {
    if (file.batch_)
        throw std::logic_error("an INI batch is already open on this file");
    // Must come before batch_ is set, because ReloadIfChanged does nothing during a batch; the
    // backup then holds the file's current content.
    file.ReloadIfChanged();
    backup_ = file.doc_;
    file.batch_ = this;
    file.pending_ = false;
}

IniFile::Batch::~Batch() {
    // After Commit() or Close() the file no longer points to this batch, and its document must not
    // be overwritten with the old backup.
    if (file_.batch_ != this)
        return;
    if (file_.pending_)
        file_.doc_ = backup_;
    Detach();
}

void IniFile::Batch::Detach() {
    file_.batch_ = nullptr;
    file_.pending_ = false;
}

void IniFile::Batch::Commit() {
    if (file_.batch_ != this)
        throw std::logic_error("this INI batch is no longer open");
    // A batch without writes ends without saving, so the file's time and bytes stay as they are.
    if (!file_.pending_) {
        Detach();
        return;
    }
    try {
        file_.Save();
    } catch (...) {
        file_.doc_ = backup_;
        Detach();
        throw;
    }
    Detach();
}
