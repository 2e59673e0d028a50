// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkEditing: what the bookmark editor decides: which line is being edited, whether a
// changed stretch is usable, and the writes, each of which re-reads the file and changes only
// the edited line, so that a bookmark added meanwhile is kept.
#pragma once

#include "BarHosts.h"
#include "Bookmarks.h"

#include <QFileInfo>
#include <QStringList>

// What the window tells the user after a step: nothing, an information box with the
// [Bookmark] text of InfoKey, or a warning box with Warning.
struct EditOutcome {
    enum class Kind { Done, Inform, Warn };
    Kind What = Kind::Done;
    const char* InfoKey = nullptr;
    QString Warning;
    bool operator==(const EditOutcome& other) const {
        return What == other.What && qstrcmp(InfoKey, other.InfoKey) == 0 &&
               Warning == other.Warning;
    }
    static EditOutcome Inform(const char* key) { return {Kind::Inform, key, {}}; }
    static EditOutcome Warn(const QString& text) { return {Kind::Warn, nullptr, text}; }
};

class BookmarkEditing {
public:
    explicit BookmarkEditing(BookmarkHost& host) : host_(host) {}

    QStringList Lines() const { return BookmarkFile(host_.BookmarkPath()).Lines(); }
    // The lines to show and the number of those that are not text (kept as they are, never
    // shown as bookmarks), from one read of the file.
    BookmarkFile::Listing List() const { return BookmarkFile(host_.BookmarkPath()).List(); }
    QString FileName() const { return QFileInfo(host_.BookmarkPath()).fileName(); }
    // Edit on the row showing line (row -1: nothing selected). Done: Edited() holds it.
    EditOutcome Begin(int row, const QString& line);
    const BookmarkLine& Edited() const { return edited_; }
    // OK in the edit panel: the stretch must end after its start. Done when written, or when
    // the line was deleted meanwhile; on a failed write the file is as it was.
    EditOutcome Commit(const QString& vocabulary, int start, int end);
    // Whether Delete may ask its question: a row is selected.
    EditOutcome CanDelete(int row) const;
    // Deletes the row showing line.
    EditOutcome Delete(int row, const QString& line);

private:
    BookmarkHost& host_;
    int editedRow_ = -1;
    QString editedLine_;
    BookmarkLine edited_;
};
