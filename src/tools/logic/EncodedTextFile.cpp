// SPDX-License-Identifier: GPL-3.0-or-later
// EncodedTextFile: reading and writing the dialogs' text files through ICU converters.
#include "EncodedTextFile.h"

#include "ProgramTools.h"
#include "TextEncoding.h"
#include "TextTools.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Each function here that takes an encoding index resolves it through this one, so the mark, the
// writing and the reading agree on the encoding.
TextEncoding EncodingOf(int encodingIndex) {
    return EncodingByIndex(encodingIndex, TextEncoding("UTF-8"));
}

} // namespace

QStringList TextBoxLines(const QString& text) {
    return SplitLines(text, LineBreaks::TextBox);
}

bool OnlyEmptyLine(const QString& text) {
    const QStringList lines = TextBoxLines(text);
    return lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty());
}

QByteArray ByteOrderMark(int encodingIndex) {
    const QByteArray name = EncodingOf(encodingIndex).Name();
    if (name == "UTF-16LE")
        return QByteArrayLiteral("\xFF\xFE");
    if (name == "UTF-16BE")
        return QByteArrayLiteral("\xFE\xFF");
    if (name == "UTF-8")
        return QByteArrayLiteral("\xEF\xBB\xBF");
    return QByteArray();
}

// The last line gets its CR LF too, and an empty list gives the byte-order mark alone, if the
// encoding has one.
QByteArray EncodeTextLines(const QStringList& lines, int encodingIndex) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The whole text in one piece: UTF-7 carries its state across line ends.
    return ByteOrderMark(encodingIndex) + EncodingOf(encodingIndex).Encode(text);
}

// Encodes and decodes the text and compares: a character the encoding cannot hold does not come
// back as itself, so the strings differ.
bool EncodesLosslessly(const QString& text, int encodingIndex) {
    const TextEncoding encoding = EncodingOf(encodingIndex);
    // Decoding drops a leading byte-order mark; so does the comparison.
    const QString expected = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return encoding.Decode(encoding.Encode(text)) == expected;
}

TextFileRead ReadEncodedTextFile(const QString& path, int encodingIndex, qint64 maxBytes) {
    TextFileRead result;
    QFile file(path);
    const auto fail = [&](const QString& reason) {
        result.Error =
            QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
        return result;
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    result.Size = file.size();
    // Read one byte past the limit, so that a file that grows meanwhile is refused as well.
    const QByteArray bytes = maxBytes > 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (maxBytes > 0 && (result.Size > maxBytes || bytes.size() > maxBytes)) {
        result.Size = std::max<qint64>(result.Size, bytes.size());
        result.TooLarge = true;
        return fail(QStringLiteral("the file is %1 large; at most %2 can be opened.")
                        .arg(ByteSizeText(result.Size), ByteSizeText(maxBytes)));
    }
    result.Text = EncodingOf(encodingIndex).Decode(bytes);
    result.Ok = true;
    return result;
}

QString ByteSizeText(qint64 bytes) {
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(bytes / 1024.0, 0, 'f', 1);
    const double mib = bytes / (1024.0 * 1024.0);
    // A round limit reads "8 MiB", not "8.0 MiB".
    return bytes % (1024 * 1024) == 0 ? QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024))
                                      : QStringLiteral("%1 MiB").arg(mib, 0, 'f', 1);
}

// Does not check whether the encoding can hold the lines; a caller that cares asks
// EncodesLosslessly first.
bool WriteEncodedTextFile(const QString& path, const QStringList& lines, int encodingIndex,
                          QString* error) {
    return WriteFileAtomically(path, EncodeTextLines(lines, encodingIndex), error);
}
