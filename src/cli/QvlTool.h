// QvlTool: the qvl command line, kept apart from main() so that tests can run it in-process.
#pragma once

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
