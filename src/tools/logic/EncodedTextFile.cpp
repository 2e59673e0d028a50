// EncodedTextFile: reading and writing the dialogs' text files through ICU converters.
#include "EncodedTextFile.h"

#include "QvlFunc.h"
#include "TextEncoding.h"

#include <QDir>
#include <QFile>

namespace {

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

QByteArray EncodeTextLines(const QStringList& lines, int encodingIndex) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The whole text in one piece: UTF-7 carries its state across line ends.
    return ByteOrderMark(encodingIndex) + EncodingOf(encodingIndex).Encode(text);
}

bool EncodesLosslessly(const QString& text, int encodingIndex) {
    const TextEncoding encoding = EncodingOf(encodingIndex);
    // Decoding drops a leading byte-order mark; so does the comparison.
    const QString expected = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return encoding.Decode(encoding.Encode(text)) == expected;
}

TextFileRead ReadEncodedTextFile(const QString& path, int encodingIndex) {
    TextFileRead result;
    QFile file(path);
    const auto fail = [&](const QString& reason) {
        result.Error =
            QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
        return result;
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    result.Text = EncodingOf(encodingIndex).Decode(bytes);
    result.Ok = true;
    return result;
}

bool WriteEncodedTextFile(const QString& path, const QStringList& lines, int encodingIndex,
                          QString* error) {
    return WriteFileAtomically(path, EncodeTextLines(lines, encodingIndex), error);
}
