// SPDX-License-Identifier: GPL-3.0-or-later
// Bookmarks: the bookmark line ("name/start-end") and the bookmark file data/lingtide.bm.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct BookmarkLine {
    QString Vocabulary;
    int Start = 0;
    int End = 0;
    bool operator==(const BookmarkLine&) const = default;
};

// Reads "name/start-end": the name is what stands before the last "/", the start what stands
// between that "/" and the first "-" after it, the end what follows that "-". Users name their
// own vocabularies, so a name may hold "-" (HSK-1/3-20); lines written by older builds, whose
// names hold neither, read the same. Each field is trimmed. Nothing when a number is not a
// decimal integer; error then says why, in words for the user.
std::optional<BookmarkLine> ParseBookmarkLine(QStringView line, QString* error = nullptr);

QString BookmarkLineText(const QString& vocabulary, int start, int end);

// Where Add starts a bookmark: the word the bar shows next. Right after the last word was
// shown the bar is about to wrap to the first one, so that is where the bookmark begins.
int BookmarkAddStart(int playIndex, int wordCount);

// The file: UTF-8 with a byte-order mark, CR LF after every line, one bookmark a line. Add
// appends to the file; the editor's changes go through a temporary file and a rename, and
// re-read the file first so that a line added elsewhere meanwhile (the bar's Add while the
// editor is open) is kept. Every line a change does not touch keeps its bytes, line end
// included, even when it is not UTF-8 text or holds a NUL.
class BookmarkFile {
public:
    explicit BookmarkFile(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }
    bool Exists() const;
    // The lines in file order; a missing file has none. Blank lines are not bookmarks, and
    // neither are unreadable ones.
    QStringList Lines() const;
    // The 1-based file line numbers of lines that cannot be shown: not UTF-8, or holding a
    // NUL. They stay in the file as they are.
    QList<int> UnreadableLines() const;
    // Both from one read of the file, for a window that shows the lines and names the others.
    struct Listing {
        QStringList Lines;
        QList<int> Unreadable;
    };
    Listing List() const;

    // Each returns false with the reason in error when the file cannot be written; the file on
    // disk is then as it was. Append adds the line's bytes at the end without rewriting the
    // rest.
    bool Append(const QString& line, QString* error);
    // Changes (or, with an empty replacement, removes) the line the editor showed as row `row`
    // holding `oldLine`: that row when the file still has it there, else the first line equal
    // to it. False with an empty error when the line is no longer in the file.
    bool Replace(int row, const QString& oldLine, const QString& newLine, QString* error);
    bool Remove(int row, const QString& oldLine, QString* error) {
        return Replace(row, oldLine, QString(), error);
    }

    static QByteArray Bytes(const QStringList& lines);

private:
    // One line of the file as it stands on disk.
    struct RawLine {
        QByteArray Bytes; // without its line end
        QByteArray End;   // "\r\n", "\n" or, on the last line, possibly nothing
        bool Readable = false;
        QString Text; // when readable
    };
    struct Raw {
        bool Bom = false;
        QList<RawLine> Lines;
    };
    Raw ReadRaw() const;

    QString path_;
};
