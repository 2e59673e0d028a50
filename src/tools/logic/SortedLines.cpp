// SPDX-License-Identifier: GPL-3.0-or-later
// SortedLines: binary search over the mapped lines of a sorted file.
#include "SortedLines.h"

#include <cstring>

// Looks up a line by its first field with a binary search over byte positions in a mapped file.
// The constructor maps the file and moves begin_ past the leading comment lines; Find takes the
// middle of the remaining range, widens it to a whole line with LineStart and LineEnd, and
// compares the field. The lines must be sorted by the UTF-8 bytes of that field, as this is the
// order compare uses.
SortedLines::SortedLines(const QString& path) : file_(path) {
    if (path.isEmpty() || !file_.open(QIODevice::ReadOnly) || file_.size() == 0)
        return;
    size_ = file_.size();
    data_ = reinterpret_cast<const char*>(file_.map(0, size_));
    if (!data_)
        return;
    while (begin_ < size_ && data_[begin_] == '#')
        begin_ = LineEnd(begin_) + 1;
}

qint64 SortedLines::LineStart(qint64 at) const {
    while (at > begin_ && data_[at - 1] != '\n')
        --at;
    return at;
}

qint64 SortedLines::LineEnd(qint64 from) const {
    const void* nl = std::memchr(data_ + from, '\n', static_cast<size_t>(size_ - from));
    return nl ? static_cast<const char*>(nl) - data_ : size_;
}

QList<QByteArray> SortedLines::Find(const QString& key) const {
    if (!IsAvailable() || key.isEmpty())
        return {};
    const QByteArray wanted = key.toUtf8();
    // [low, high) holds whole lines: low is a line's start, high a line's start or the end.
    qint64 low = begin_, high = size_;
    while (low < high) {
        const qint64 start = LineStart(low + (high - low) / 2);
        const qint64 end = LineEnd(start);
        const QByteArrayView line(data_ + start, end - start);
        const qsizetype tab = line.indexOf('\t');
        const QByteArrayView field = tab < 0 ? line : line.first(tab);
        const int order = field.compare(wanted);
        if (order == 0)
            return QByteArray(line.data(), line.size()).split('\t');
        // The step of 1 skips the newline; after a last line without one, low becomes size_ + 1,
        // which ends the loop as well.
        if (order < 0)
            low = end + 1;
        else
            high = start;
    }
    return {};
}
