// SPDX-License-Identifier: GPL-3.0-or-later
// X11Text: the encodings of the text properties that carry window titles on X11.
#pragma once

#include <QByteArray>
#include <QString>

enum class X11TextType { String, Utf8String, CompoundText, Other };

struct X11Text {
    X11TextType Type = X11TextType::String;
    QByteArray Bytes;
};

// STRING is Latin-1. COMPOUND_TEXT switches character sets with escape sequences; a character
// of a set read here as unknown becomes U+FFFD. Any other type is read as STRING.
QString DecodeX11Text(X11TextType type, const QByteArray& bytes);

// The WM_NAME value of a title: STRING when the title is Latin-1 text, else UTF8_STRING.
X11Text EncodeWmName(const QString& title);
