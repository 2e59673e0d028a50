// SPDX-License-Identifier: GPL-3.0-or-later
// QvlTool: the qvl command line, kept apart from main() so that tests can run it in-process.
#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

// args without the program name; returns the exit code (0 done, 1 failure, 2 usage).
int QvlMain(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err,
            const QString& programFolder);

// Field text in TSV: backslash, tab, CR and LF become \\, \t, \r and \n.
QString EscapeField(const QString& text);
// The reverse; false for a backslash followed by anything else or by nothing.
bool UnescapeField(const QString& text, QString* result);

struct EntryRow;
// The longest line `qvl make` takes, as the editor's import does.
inline constexpr qsizetype MaxMakeLineBytes = 1 << 20;
enum class MakeLine { Row, Empty, Bad };
// One line of `qvl make` input (word TAB pinyin TAB explanation, escaped as EscapeField does,
// its LF or CR LF included or not): the row, an empty line, or Bad with the reason in *error.
MakeLine ParseMakeLine(QByteArrayView raw, EntryRow* row, QString* error);
