// SPDX-License-Identifier: GPL-3.0-or-later
// TextTools: text helpers shared by every part of the program and by the updater: trimming, Han
// and hex characters, language file names, splitting and language-file templates.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Removes the characters of code 32 or below at both ends. Unlike QString::trimmed() it keeps
// the ideographic space U+3000 and other non-ASCII blanks, which belong to Chinese text.
QString Trimmed(QStringView text);

// True for a character of the Han script (CJK ideographs of every extension block).
bool IsHan(char32_t c);

// 0 … 15 for 0-9, A-F and a-f; -1 for anything else.
int HexDigitValue(char16_t c);

// Base name of the language file for a language code ("de" -> "German"); English for anything else.
QString LanguageFileName(const QString& code);

// Empties the list, then fills it with the pieces of text between the separators.
void SplitString(QStringList& list, const QString& text, const QString& separator);

// Which characters end a line for SplitLines: CR, LF and CR LF always; the Unicode line and
// paragraph separators too with TextBox (a text box shows them as line ends).
enum class LineBreaks { CrLf, TextBox };

// The lines of text: a line break ends a line, and a last line without one counts too, so
// "a\n" is one line and "\n\n" two empty ones.
QStringList SplitLines(QStringView text, LineBreaks breaks = LineBreaks::CrLf);

// Fills a language-file template: %s takes the next argument as text, %d as a whole number,
// %% is a percent sign. Missing arguments give empty text; extra arguments are ignored.
QString FormatText(const QString& pattern, const QVariantList& args);
