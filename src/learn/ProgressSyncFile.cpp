// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the lines of a device file.
#include "ProgressSyncFile.h"

#include "FsrsScheduler.h"

#include <QRandomGenerator>
#include <QStringDecoder>

namespace SyncFile {

namespace {

// The trailing comma lets the version number follow directly. Both texts are part of the file
// format: ReadHeader compares them byte for byte, so an edit here makes the files already in the
// folder Foreign.
constexpr char Magic[] = "lingtide-progress,";
constexpr char Columns[] = "vocabulary,word,rating,reviewed_at,device";

// Line feeds matter most here: ReadLines cuts at every '\n' without looking at quotes, so one
// inside a field would tear the answer in two. LineOf and Text share this test, so the reader
// refuses what the writer refuses.
bool HasControl(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return true;
        }
    }
    return false;
}

// Quotes only where needed: a,b becomes "a,b", and a"b becomes "a""b". Line ends need no care
// because LineOf has already turned such texts away.
QByteArray Field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"')) {
        return bytes;
    }
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Splits one line into its fields; false on a stray quote.
bool SplitFields(QByteArrayView line, std::vector<QByteArray>& fields) {
    QByteArray field;
    qsizetype i = 0;
    while (true) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) {
                    return false;
                }
                if (line[i] == '"') {
                    // A doubled quote stands for one quote character; a single one closes the
                    // field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            // After the closing quote only a comma or the end of the line may follow, so "a"b is
            // refused.
            if (i < line.size() && line[i] != ',') {
                return false;
            }
        } else {
            const qsizetype comma = line.indexOf(',', i);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field = line.sliced(i, end - i).toByteArray();
            if (field.contains('"')) {
                return false;
            }
            i = end;
        }
        fields.push_back(field);
        // Stops at a sixth field, so a line full of commas cannot grow the list; ParseLine then
        // refuses it because it wants exactly five. A trailing comma still yields a last, empty
        // field.
        if (fields.size() > 5 || i >= line.size()) {
            return true;
        }
        ++i; // the comma
    }
}

// Stateless decoding reports a character cut off at the end as an error instead of waiting for
// more bytes. The length limit counts UTF-16 units, not bytes.
std::optional<QString> Text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError() || text.isEmpty() || text.size() > MaxFieldChars || HasControl(text)) {
        return std::nullopt;
    }
    return text;
}

// Digits only, no sign, no spaces: what this program writes.
std::optional<qint64> Number(const QByteArray& bytes, int maxDigits) {
    if (bytes.isEmpty() || bytes.size() > maxDigits) {
        return std::nullopt;
    }
    qint64 value = 0;
    // The digit limit is what keeps this from overflowing: callers pass 1, 6 or 13, and a qint64
    // holds any number of 18 digits.
    for (const char c : bytes) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QByteArray Header() {
    return QByteArray(Magic) + QByteArray::number(FormatVersion) + '\n' + Columns + '\n';
}

QByteArray LineOf(const ReviewEntry& entry, const QString& device) {
    if (HasControl(entry.Vocabulary) || HasControl(entry.Word)) {
        return {};
    }
    QByteArray line = Field(entry.Vocabulary);
    line += ',';
    line += Field(entry.Word);
    line += ',';
    line += QByteArray::number(entry.Rating);
    line += ',';
    line += QByteArray::number(entry.ReviewedAt);
    line += ',';
    // The id goes in unquoted and as Latin-1, which relies on the caller passing one that
    // IsDeviceId accepts.
    line += device.toLatin1();
    line += '\n';
    return line;
}

bool IsDeviceId(const QString& id) {
    if (id.isEmpty() || id.size() > 32) {
        return false;
    }
    // The ranges are spelled out in ASCII because the id also names the device's file: accented
    // letters, dots and slashes are refused.
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

QString NewDeviceId() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 12; ++i) {
        // bounded(36) gives 0 to 35, the 26 letters and 10 digits, and never reaches the
        // terminating zero of the array.
        id += QLatin1Char(Letters[QRandomGenerator::system()->bounded(36)]);
    }
    return id;
}

HeaderRead ReadHeader(QByteArrayView bytes) {
    const qsizetype first = bytes.indexOf('\n');
    if (first < 0) {
        // A header line is short: a long text without a line end is no device file.
        return {bytes.size() > 64 ? HeaderRead::Kind::Foreign : HeaderRead::Kind::Incomplete};
    }
    const QByteArrayView line = bytes.first(first);
    if (!line.startsWith(Magic)) {
        return {HeaderRead::Kind::Foreign};
    }
    // sizeof counts the terminating zero, hence the minus one: in "lingtide-progress,1" the
    // version starts at index 18.
    const auto version = Number(line.sliced(qsizetype(sizeof Magic) - 1).toByteArray(), 6);
    if (!version || *version < 1) {
        return {HeaderRead::Kind::Foreign};
    }
    // Decided before the column line is looked at, since a newer format may have other columns and
    // should still be told apart from a foreign file.
    if (*version > FormatVersion) {
        return {HeaderRead::Kind::Newer, 0, static_cast<int>(*version)};
    }
    const qsizetype second = bytes.indexOf('\n', first + 1);
    if (second < 0) {
        return {bytes.size() - first > 128 ? HeaderRead::Kind::Foreign
                                           : HeaderRead::Kind::Incomplete};
    }
    QByteArrayView columns = bytes.sliced(first + 1, second - first - 1);
    if (columns.endsWith('\r')) {
        columns.chop(1);
    }
    if (columns != QByteArrayView(Columns)) {
        return {HeaderRead::Kind::Foreign};
    }
    // Length points just past the second line end, where the first answer starts: 20 + 42 = 62
    // bytes for a version 1 header with plain LF ends.
    return {HeaderRead::Kind::Ours, second + 1, static_cast<int>(*version)};
}

std::optional<ReviewEntry> ParseLine(QByteArrayView line) {
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    std::vector<QByteArray> fields;
    // The length is tested first, so an overlong line is never split.
    if (line.size() > MaxLineBytes || !SplitFields(line, fields) || fields.size() != 5) {
        return std::nullopt;
    }
    const auto vocabulary = Text(fields[0]);
    const auto word = Text(fields[1]);
    const auto rating = Number(fields[2], 1);
    const auto time = Number(fields[3], 13);
    // The order matters: each optional is tested before it is dereferenced. The device field must
    // be well formed, but it is not carried into the ReviewEntry.
    if (!vocabulary || !word || !rating || !FsrsScheduler::IsRating(static_cast<int>(*rating)) ||
        !time || *time < EarliestMs || *time >= LatestMs ||
        !IsDeviceId(QString::fromLatin1(fields[4]))) {
        return std::nullopt;
    }
    return ReviewEntry{*vocabulary, *word, static_cast<int>(*rating), *time};
}

// `bytes` must begin at the start of a line. For "x\n\nyy" Consumed is 3: "x" does not parse and
// counts as skipped, the empty line is passed over uncounted, and "yy" is left for a later call
// once its line end has arrived.
LinesRead ReadLines(QByteArrayView bytes) {
    LinesRead read;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            break;
        }
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (!line.isEmpty()) {
            if (auto entry = ParseLine(line)) {
                read.Entries.push_back(std::move(*entry));
            } else {
                ++read.Skipped;
            }
        }
        start = end + 1;
        read.Consumed = start;
    }
    return read;
}

} // namespace SyncFile
