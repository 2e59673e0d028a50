// SPDX-License-Identifier: GPL-3.0-or-later
// SortedLines: a text file of tab-separated lines sorted by their first field, searched where
// it lies on disk: the file is mapped, never read whole, and a lookup touches a few pages.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

class SortedLines {
public:
    // Lines starting with "#" before the first data line are comments. A missing or empty
    // file finds nothing.
    explicit SortedLines(const QString& path);
    SortedLines(const SortedLines&) = delete;
    SortedLines& operator=(const SortedLines&) = delete;

    bool IsAvailable() const { return data_ != nullptr && begin_ < size_; }
    // The fields of the line whose first field is key, the key among them; empty when none.
    QList<QByteArray> Find(const QString& key) const;

private:
    qint64 LineStart(qint64 at) const;
    qint64 LineEnd(qint64 from) const;

    QFile file_;
    const char* data_ = nullptr;
    qint64 size_ = 0;
    qint64 begin_ = 0; // the first data line
};
