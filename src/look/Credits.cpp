// SPDX-License-Identifier: GPL-3.0-or-later
// Credits: the CREDIT files read, and their addresses linked.
#include "Credits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Adds the file's non-blank lines, trimmed, which also removes the CR that splitting at LF leaves
// behind. A file that cannot be opened adds nothing and reports nothing.
void AppendLinesOf(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
}

} // namespace

QStringList CreditLines(const QString& programFolder) {
    QStringList lines;
    const QString dict = programFolder + QStringLiteral("dict/");
    for (const QString& name :
         QDir(dict).entryList({QStringLiteral("CREDIT*")}, QDir::Files, QDir::Name))
        AppendLinesOf(dict + name, lines);
    // A subfolder need not hold a CREDIT file; sorting by name keeps the order the same on each
    // run.
    for (const QString& sub : QDir(dict).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        AppendLinesOf(dict + sub + QStringLiteral("/CREDIT"), lines);
    AppendLinesOf(programFolder + QStringLiteral("data/hsk/CREDIT"), lines);
    return lines;
}

QString CreditHtml(const QString& line) {
    static const QRegularExpression address(QStringLiteral("https?://[^\\s);,]+"));
    QString html;
    qsizetype at = 0;
    // Copies the text before each match escaped, then the match as a link; at marks where the
    // uncopied rest begins. A match stops before a space, ")", ";" or ",", so these stay outside
    // the link.
    for (const QRegularExpressionMatch& m : address.globalMatch(line)) {
        html += line.mid(at, m.capturedStart() - at).toHtmlEscaped();
        const QString url = m.captured().toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%1</a>").arg(url);
        at = m.capturedEnd();
    }
    return html + line.mid(at).toHtmlEscaped();
}
