// SPDX-License-Identifier: GPL-3.0-or-later
// EncodedTextFile: text files in the ten encodings of the open and save dialogs (the list
// index of EncodingByIndex), with their byte-order marks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of a text box: none for an empty box, split at CR LF, LF, CR and the Unicode line
// and paragraph separators; a break at the very end starts no further line.
QStringList TextBoxLines(const QString& text);

// A box holds nothing to speak or send when it shows at most one empty line.
bool OnlyEmptyLine(const QString& text);

// The byte-order mark written before text of this encoding: UTF-16 little-endian FF FE,
// big-endian FE FF, UTF-8 EF BB BF; none for the others.
QByteArray ByteOrderMark(int encodingIndex);

// The lines, each followed by CR LF, encoded with the byte-order mark first.
QByteArray EncodeTextLines(const QStringList& lines, int encodingIndex);

// True when the encoding can hold every character of the text (saving loses nothing).
bool EncodesLosslessly(const QString& text, int encodingIndex);

// The largest file the translation and conversion windows open: a text box holding more is no
// longer usable, and the file would be held several times over while it is decoded.
inline constexpr qint64 MaxOpenedTextBytes = 8 * 1024 * 1024;

struct TextFileRead {
    bool Ok = false;
    QString Text;
    QString Error; // names the file
    bool TooLarge = false;
    qint64 Size = -1; // the file's size in bytes, once known
};

// The whole file decoded; a byte-order mark of the encoding at its start is skipped. With
// maxBytes above 0 a longer file is refused (TooLarge) without being read.
TextFileRead ReadEncodedTextFile(const QString& path, int encodingIndex, qint64 maxBytes = 0);

// A size for a message: "812 bytes", "3.4 KiB", "200.0 MiB".
QString ByteSizeText(qint64 bytes);

// Writes EncodeTextLines through a temporary file and a rename, replacing any old file; false
// with a message naming the file when that fails (the old file then stays as it was).
bool WriteEncodedTextFile(const QString& path, const QStringList& lines, int encodingIndex,
                          QString* error);
