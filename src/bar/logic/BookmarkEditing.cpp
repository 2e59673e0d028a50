// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkEditing: the bookmark editor's checks and writes.
#include "BookmarkEditing.h"

// Checks the bookmark editor's steps and passes its changes to BookmarkFile. Begin remembers the
// row and its text, and Commit hands both to Replace with the new line, so Begin must succeed
// first. A line that cannot be parsed leaves the earlier edit state untouched.
EditOutcome BookmarkEditing::Begin(int row, const QString& line) {
    if (row < 0)
        return EditOutcome::Inform("Msg02");
    QString error;
    const std::optional<BookmarkLine> parsed = ParseBookmarkLine(line, &error);
    if (!parsed)
        return EditOutcome::Warn(error);
    editedRow_ = row;
    editedLine_ = line;
    edited_ = *parsed;
    return {};
}

EditOutcome BookmarkEditing::Commit(const QString& vocabulary, int start, int end) {
    if (end <= start)
        return EditOutcome::Inform("Msg01");
    QString error;
    const bool written =
        BookmarkFile(host_.BookmarkPath())
            .Replace(editedRow_, editedLine_, BookmarkLineText(vocabulary, start, end), &error);
    // False with an empty error is no failure: it goes on to tell the host, like a write. Delete
    // follows the same rule.
    if (!written && !error.isEmpty())
        return EditOutcome::Warn(error);
    host_.BookmarksEdited();
    return {};
}

EditOutcome BookmarkEditing::CanDelete(int row) const {
    return row < 0 ? EditOutcome::Inform("Msg02") : EditOutcome{};
}

EditOutcome BookmarkEditing::Delete(int row, const QString& line) {
    QString error;
    if (!BookmarkFile(host_.BookmarkPath()).Remove(row, line, &error) && !error.isEmpty())
        return EditOutcome::Warn(error);
    host_.BookmarksEdited();
    return {};
}
