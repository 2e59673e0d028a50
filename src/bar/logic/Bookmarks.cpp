// Bookmarks: reading and writing bookmark lines and the bookmark file.
#include "Bookmarks.h"

#include "QvlFunc.h"

#include <QFile>

namespace {

// The character check refuses inner blanks and non-ASCII digits before toInt sees them; toInt then
// refuses a misplaced sign, as in "1-2", and a number too large for int.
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
    // "HSK-1/3-20" has its last slash at 5, and the search from 6 finds the dash at 7, so the
    // fields are "3" and "20". The dash inside the name is never looked at.
    const qsizetype slash = line.lastIndexOf(u'/');
    if (slash < 0)
        return fail(u"there is no \"/\"");
    const qsizetype dash = line.indexOf(u'-', slash + 1);
    if (dash < 0)
        return fail(u"there is no \"-\" after the \"/\"");
    const auto start = DecimalField(line.sliced(slash + 1, dash - slash - 1));
    const auto end = DecimalField(line.sliced(dash + 1));
    if (!start || !end)
        return fail(u"the start and the end must be whole numbers");
    // Only the syntax is checked: an empty name, a start after the end or a negative end, as in
    // "A/3--5", passes, so the caller must check the range.
    return BookmarkLine{Trimmed(line.first(slash)), *start, *end};
}

QString BookmarkLineText(const QString& vocabulary, int start, int end) {
    return vocabulary + u'/' + QString::number(start) + u'-' + QString::number(end);
}

// Turns the 0-based play position into a 1-based bookmark start: with 10 words, 4 gives 5, while
// 10 or a negative position gives 1.
int BookmarkAddStart(int playIndex, int wordCount) {
    return playIndex >= 0 && playIndex < wordCount ? playIndex + 1 : 1;
}

bool BookmarkFile::Exists() const {
    return QFile::exists(path_);
}

QStringList BookmarkFile::Lines() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // The split is at LF only; a CR left on the line would end up in the text that Replace
        // compares with oldLine.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Rows therefore count non-blank lines only, and the next write drops the blank ones from
        // the file.
        if (!Trimmed(line).isEmpty())
            lines << line.toString();
    }
    return lines;
}

// An empty list still yields the byte-order mark.
QByteArray BookmarkFile::Bytes(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool BookmarkFile::Write(const QStringList& lines, QString* error) {
    return WriteFileAtomically(path_, Bytes(lines), error);
}

bool BookmarkFile::Append(const QString& line, QString* error) {
    QStringList lines = Lines();
    lines << line;
    return Write(lines, error);
}

bool BookmarkFile::Replace(int row, const QString& oldLine, const QString& newLine,
                           QString* error) {
    QStringList lines = Lines();
    // Trying the row first picks the right one of two equal lines. If lines above it were removed
    // meanwhile, the row no longer matches and the search by text takes over.
    qsizetype at = row >= 0 && row < lines.size() && lines[row] == oldLine ? row : -1;
    if (at < 0)
        at = lines.indexOf(oldLine);
    if (at < 0) {
        if (error)
            error->clear();
        return false;
    }
    if (newLine.isEmpty())
        lines.removeAt(at);
    else
        lines[at] = newLine;
    return Write(lines, error);
}
