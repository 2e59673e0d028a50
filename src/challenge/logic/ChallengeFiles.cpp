// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeFiles: decoding, encoding, sorting and reading and writing of the challenge files.
#include "ChallengeFiles.h"

#include "ProgramTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Turns the bytes of the challenge and score files into lines and back, splits lines into their
// three fields, and keeps lists sorted without regard to case. ChallengeFolder joins this to the
// disk: Read decodes a file into shown lines and undecodable ones, and Write encodes lines and
// appends the undecodable bytes it is given. A caller that rewrites a file must pass Read's
// Unreadable on to Write as keep, or those lines are lost. The sorted-list functions all share one
// comparison, so a list sorted one way can be searched the other.
constexpr char Bom[] = "\xEF\xBB\xBF";

int CompareIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

QStringList DecodeLines(QByteArrayView bytes, QList<QByteArray>* unreadable) {
    if (bytes.startsWith(QByteArrayView(Bom)))
        bytes = bytes.sliced(3);
    QStringList lines;
    const auto add = [&](QByteArrayView line) {
        // Each line gets its own stateless decoder, so a sequence cut off at the line's end counts
        // as an error at once and cannot spill into the next line. A byte-order mark inside the
        // file is kept as a character, not dropped.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        // decode() does its work when the result becomes a QString, so hasError() has a meaning
        // only after this statement.
        QString text = decoder.decode(line);
        if (decoder.hasError() || line.contains('\0')) {
            if (unreadable)
                unreadable->append(line.toByteArray());
            return;
        }
        lines.append(std::move(text));
    };
    // CR and LF never occur inside a UTF-8 sequence, so the bytes split where the text would.
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        add(bytes.sliced(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line. "a", CR LF,
        // "b", LF, LF, "c" gives a, b, an empty line and c.
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts. When the bytes end in a line end, start equals
    // size and nothing is added.
    if (start < size)
        add(bytes.sliced(start));
    return lines;
}

QByteArray EncodeLines(const QStringList& lines) {
    QByteArray bytes(Bom);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool LessIgnoringCase(const QString& a, const QString& b) {
    return CompareIgnoringCase(a, b) < 0;
}

void SortIgnoringCase(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
}

bool AddSortedUnique(QStringList& sorted, const QString& line) {
    // Needs a list already sorted by LessIgnoringCase. In apple, Pear the line PEAR lands on Pear
    // and is refused, while fig lands there too but differs and goes in at position 1.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), line, LessIgnoringCase);
    if (at != sorted.end() && CompareIgnoringCase(*at, line) == 0)
        return false;
    sorted.insert(at - sorted.begin(), line);
    return true;
}

// Of lines equal but for case the first one's spelling stays: b, A, a becomes A, b.
QStringList SortedUnique(const QStringList& lines) {
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const QString& line : lines)
        AddSortedUnique(sorted, line);
    return sorted;
}

// Checks one entry after another, so the list need not be sorted.
qsizetype IndexIgnoringCase(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (CompareIgnoringCase(list[i], text) == 0)
            return i;
    }
    return -1;
}

// For "a#b#c#d" the marks are at 1 and 3: the word is a, the pinyin b and the explanation "c#d".
ChallengeLine ParseChallengeLine(QStringView line) {
    ChallengeLine parsed;
    const qsizetype first = line.indexOf(u'#');
    if (first < 0) {
        parsed.Word = line.toString();
        return parsed;
    }
    parsed.Word = line.first(first).toString();
    const qsizetype second = line.indexOf(u'#', first + 1);
    if (second < 0) {
        parsed.Pinyin = line.sliced(first + 1).toString();
        return parsed;
    }
    parsed.Pinyin = line.sliced(first + 1, second - first - 1).toString();
    parsed.Explanation = line.sliced(second + 1).toString();
    return parsed;
}

// Nothing is escaped, so the line reads back the same only if word and pinyin hold no "#".
QString ChallengeLineText(const QString& word, const QString& pinyin, const QString& explanation) {
    return word + u'#' + pinyin + u'#' + explanation;
}

QList<ChallengeLine> ParseChallengeFile(QByteArrayView bytes) {
    QList<ChallengeLine> parsed;
    // Undecodable lines are dropped without notice here, so a position in the result need not be
    // the line's number in the file.
    const QStringList lines = DecodeLines(bytes);
    parsed.reserve(lines.size());
    for (const QString& line : lines)
        parsed.append(ParseChallengeLine(line));
    return parsed;
}

ChallengeFolder::ChallengeFolder(QString dataFolder, FileWriter writer)
    : folder_(std::move(dataFolder)), writer_(std::move(writer)) {
    // An empty std::function would throw when called, so Write relies on this default being set.
    if (!writer_)
        writer_ = [](const QString& path, const QByteArray& bytes, QString* error) {
            return WriteFileAtomically(path, bytes, error);
        };
}

QString ChallengeFolder::ChallengePath(const QString& vocabulary) const {
    return QDir(folder_).filePath(vocabulary + u".tst"_s);
}

QString ChallengeFolder::ScorePath() const {
    return QDir(folder_).filePath(u"score.hst"_s);
}

LinesRead ChallengeFolder::Read(const QString& path) const {
    LinesRead read;
    QFileInfo info(path);
    if (!info.exists())
        return read;
    read.Exists = true;
    QFile file(path);
    QString reason;
    if (info.isDir())
        reason = u"it is a folder"_s;
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (reason.isEmpty()) {
        const QByteArray bytes = file.readAll();
        // readAll() returns an empty array for an empty file and for a failure alike; only error()
        // tells them apart.
        if (file.error() == QFileDevice::NoError) {
            read.Lines = DecodeLines(bytes, &read.Unreadable);
            return read;
        }
        reason = file.errorString();
    }
    // Lines stays empty on failure, so callers must check Ok before writing back, or they would
    // replace the file's content with nothing.
    read.Ok = false;
    read.Error = u"Cannot read \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), reason);
    return read;
}

bool ChallengeFolder::Write(const QString& path, const QStringList& lines, QString* error,
                            const QList<QByteArray>& keep) const {
    // The kept lines go after all others, wherever they stood before, and as raw bytes, since they
    // have no text form to encode.
    QByteArray bytes = EncodeLines(lines);
    for (const QByteArray& line : keep)
        bytes += line + "\r\n";
    return writer_(path, bytes, error);
}
