// SPDX-License-Identifier: GPL-3.0-or-later
// Bookmarks: reading and writing bookmark lines and the bookmark file.
#include "Bookmarks.h"

#include "ProgramTools.h"
#include "TextTools.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// Filters characters first, then lets toInt judge the shape: "20-5" has only allowed characters
// but fails there, as does a number too big for int, while "+7" reads as 7.
std::optional<int> DecimalField(QStringView text) {
    const QString field = Trimmed(text);
    if (field.isEmpty())
        return std::nullopt;
    for (QChar c : field) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'+')
            return std::nullopt;
    }
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<BookmarkLine> ParseBookmarkLine(QStringView line, QString* error) {
    auto fail = [&](QStringView what) -> std::optional<BookmarkLine> {
        if (error)
            *error = QStringLiteral("'%1' is not a bookmark (name/start-end): %2")
                         .arg(line.toString(), what.toString());
        return std::nullopt;
    };
    const qsizetype slash = line.lastIndexOf(u'/');
    if (slash < 0)
        return fail(u"there is no \"/\"");
    // The first "-" after the slash splits the numbers, so a minus sign can only belong to the
    // end: "A/3--5" gives 3 and -5, while "A/-3-20" leaves the start field empty and is refused.
    const qsizetype dash = line.indexOf(u'-', slash + 1);
    if (dash < 0)
        return fail(u"there is no \"-\" after the \"/\"");
    const auto start = DecimalField(line.sliced(slash + 1, dash - slash - 1));
    const auto end = DecimalField(line.sliced(dash + 1));
    if (!start || !end)
        return fail(u"the start and the end must be whole numbers");
    // Only the form has been checked: the name may be empty, and the numbers are neither compared
    // nor held to a vocabulary's size.
    return BookmarkLine{Trimmed(line.first(slash)), *start, *end};
}

// The inverse of ParseBookmarkLine for starts of 0 or more; a "/" inside the name survives because
// parsing looks for the last one.
QString BookmarkLineText(const QString& vocabulary, int start, int end) {
    return vocabulary + u'/' + QString::number(start) + u'-' + QString::number(end);
}

// Turns a 0-based position into a 1-based start: of 10 words, position 4 gives 5 and position 10
// gives 1. An empty list gives 1 too.
int BookmarkAddStart(int playIndex, int wordCount) {
    return playIndex >= 0 && playIndex < wordCount ? playIndex + 1 : 1;
}

bool BookmarkFile::Exists() const {
    return QFile::exists(path_);
}

namespace {

// Valid UTF-8 without NUL, the only lines the menu and the editor can show and write back.
std::optional<QString> ReadableText(QByteArrayView bytes) {
    // NUL is valid UTF-8, so the decoder would not report it.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Stateless makes a sequence cut short at the end of the line an error instead of a wait for
    // more bytes. ConvertInitialBom keeps a mark at the start of a line in the text instead of
    // dropping it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // Decoding happens on conversion to QString, so the type must be spelled out here: with auto,
    // hasError would be asked before anything was decoded.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Splits the file so that Bytes plus End of each line, in order, give back what followed the
// byte-order mark. A file that is missing or cannot be opened gives no lines.
BookmarkFile::Raw BookmarkFile::ReadRaw() const {
    Raw raw;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return raw;
    const QByteArray bytes = file.readAll();
    QByteArrayView rest(bytes);
    // Left in, the mark would count as part of the first line, and Replace, which writes its own,
    // would double it.
    if (rest.startsWith("\xEF\xBB\xBF")) {
        raw.Bom = true;
        rest = rest.sliced(3);
    }
    // "a\r\nb" gives "a" ending in CR LF and "b" with an empty End; a final line end adds no empty
    // line after it.
    while (!rest.isEmpty()) {
        const qsizetype lf = rest.indexOf('\n');
        RawLine line;
        QByteArrayView body = lf < 0 ? rest : rest.first(lf);
        rest = lf < 0 ? QByteArrayView() : rest.sliced(lf + 1);
        line.End = lf < 0 ? QByteArray() : QByteArray("\n");
        // A CR belongs to the line end only in front of LF; anywhere else it stays in Bytes.
        if (lf >= 0 && body.endsWith('\r')) {
            body.chop(1);
            line.End = "\r\n";
        }
        line.Bytes = body.toByteArray();
        if (std::optional<QString> text = ReadableText(body)) {
            line.Readable = true;
            line.Text = std::move(*text);
        }
        raw.Lines.append(std::move(line));
    }
    return raw;
}

BookmarkFile::Listing BookmarkFile::List() const {
    Listing listing;
    const Raw raw = ReadRaw();
    for (qsizetype i = 0; i < raw.Lines.size(); ++i) {
        const RawLine& line = raw.Lines[i];
        // Numbers count all lines, blank ones included: a bookmark, a blank line, then a broken
        // line lists 3 here.
        if (!line.Readable)
            listing.Unreadable << static_cast<int>(i + 1);
        else if (!Trimmed(line.Text).isEmpty())
            listing.Lines << line.Text;
    }
    return listing;
}

QStringList BookmarkFile::Lines() const {
    return List().Lines;
}

QList<int> BookmarkFile::UnreadableLines() const {
    return List().Unreadable;
}

// The whole content of a new file; an empty list gives the mark alone.
QByteArray BookmarkFile::Bytes(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool BookmarkFile::Append(const QString& line, QString* error) {
    QFile file(path_);
    if (!file.exists())
        return WriteFileAtomically(path_, Bytes({line}), error);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot add to \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path_), reason);
        return false;
    };
    // ReadWrite keeps the existing content, which WriteOnly alone would truncate, and allows the
    // last byte to be read.
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    const qint64 size = file.size();
    // A last line without its line end gets one first, so the new line stands on its own.
    QByteArray bytes;
    if (size > 0) {
        if (!file.seek(size - 1))
            return fail(file.errorString());
        const QByteArray last = file.read(1);
        if (last != "\n")
            bytes = "\r\n";
    } else {
        // An existing but empty file still needs its mark.
        bytes = "\xEF\xBB\xBF";
    }
    // QFile buffers writes, so a full disk may show only at the flush; hence it is part of the
    // test below.
    bytes += line.toUtf8() + "\r\n";
    // One write of a short line; should it fail part-way (a full disk), the file is cut back
    // to what it was.
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before resize, which can change the file's error state.
        const QString reason = file.errorString();
        file.resize(size);
        return fail(reason);
    }
    return true;
}

bool BookmarkFile::Replace(int row, const QString& oldLine, const QString& newLine,
                           QString* error) {
    Raw raw = ReadRaw();
    // The editor's rows are the readable bookmark lines; map them to the file's lines.
    QList<qsizetype> rows;
    // For a bookmark, a blank line and another bookmark, rows becomes 0, 2, so the editor's row 1
    // is file line index 2.
    for (qsizetype i = 0; i < raw.Lines.size(); ++i) {
        if (raw.Lines[i].Readable && !Trimmed(raw.Lines[i].Text).isEmpty())
            rows << i;
    }
    // The row is tried first because equal lines may occur twice: row 1 of two identical bookmarks
    // must change the second.
    qsizetype at =
        row >= 0 && row < rows.size() && raw.Lines[rows[row]].Text == oldLine ? rows[row] : -1;
    for (qsizetype i = 0; at < 0 && i < rows.size(); ++i) {
        if (raw.Lines[rows[i]].Text == oldLine)
            at = rows[i];
    }
    if (at < 0) {
        if (error)
            error->clear();
        return false;
    }
    // The line end goes with the line, so its neighbours keep their own.
    if (newLine.isEmpty()) {
        raw.Lines.removeAt(at);
    } else {
        RawLine& edited = raw.Lines[at];
        // Only Bytes is updated, since the write below does not use Text. newLine must hold no
        // line break, or it would become several lines.
        edited.Bytes = newLine.toUtf8();
        if (edited.End.isEmpty())
            edited.End = "\r\n";
    }
    // Rewritten, the file takes the format bookmark files are written in (UTF-8 with its mark);
    // the lines themselves stay as they were.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const RawLine& line : std::as_const(raw.Lines))
        bytes += line.Bytes + line.End;
    return WriteFileAtomically(path_, bytes, error);
}
