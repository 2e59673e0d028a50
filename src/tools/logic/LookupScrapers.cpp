// SPDX-License-Identifier: GPL-3.0-or-later
// LookupScrapers: line-oriented scraping between the pages' fixed markers.
#include "LookupScrapers.h"

#include <limits>

namespace {

// The index of the first line from `from` on that contains marker; -1 when none does.
qsizetype FindLine(const QStringList& lines, qsizetype from, QStringView marker) {
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        if (lines[i].contains(marker))
            return i;
    }
    return -1;
}

} // namespace

DictSiteDefinition ScrapeDictSiteDefinition(const QStringList& lines) {
    DictSiteDefinition result;
    const qsizetype at = FindLine(lines, 0, u"<div class=\"mut_jies\">");
    if (at < 0 || at > std::numeric_limits<int>::max())
        return result;
    result.MarkerLine = static_cast<int>(at);
    const QString& line = lines[at];
    const QStringView open = u"<strong>";
    const qsizetype begin = line.indexOf(open);
    const qsizetype end = line.indexOf(u"</strong>");
    if (begin < 0 || end < begin + open.size())
        return result;
    result.Text = line.mid(begin + open.size(), end - begin - open.size());
    result.Text.replace(QStringLiteral("<br />"), QStringLiteral(";"));
    return result;
}

QList<DictSiteExample> ScrapeDictSiteExamples(const QStringList& lines, int definitionLineIndex) {
    QList<DictSiteExample> examples;
    const qsizetype list =
        FindLine(lines, qsizetype(definitionLineIndex) + 1, u"<ol class=\"mut_ol\">");
    if (list < 0)
        return examples;
    static const QString Tags[] = {
        QStringLiteral("<li>"), QStringLiteral("<div>"), QStringLiteral("</div>"),
        QStringLiteral("<span class=\"mut_lvs\">"), QStringLiteral("</span>")};
    qsizetype used = 0; // lines taken so far: Chinese at even counts, translations at odd ones
    for (qsizetype i = list + 1; i < lines.size(); ++i) {
        if (lines[i].contains(u"</ol></div>"))
            break;
        if (lines[i].contains(u"</li>"))
            continue;
        QString text = lines[i];
        for (const QString& tag : Tags)
            text.remove(tag);
        if (used % 2 == 0)
            examples.append(DictSiteExample{text, std::nullopt});
        else
            examples.last().Translation = text;
        ++used;
    }
    return examples;
}

QString ScrapeSearchDictDefinition(const QStringList& lines) {
    // The page opens with a long head; the entry never starts before line 180.
    const QStringView marker = u"<div  class=\"dct-em\">";
    const qsizetype at = FindLine(lines, 180, marker);
    if (at < 0 || at + 1 >= lines.size())
        return QString();
    // The next line starts at the marker's column with a tag as long as the marker.
    const qsizetype column = lines[at].indexOf(marker);
    const QString text = lines[at + 1].mid(column + marker.size());
    const qsizetype end = text.indexOf(u"</span>");
    return end < 0 ? QString() : text.left(end);
}

QString ScrapePortalTranslation(const QStringList& lines) {
    const qsizetype at = FindLine(lines, 0, u"<div id=\"result\">");
    if (at < 0)
        return QString();
    QString line = lines[at];
    line.remove(u'\t');
    const QStringView marker = u"<div id=\"result\"><div style=\"padding:0.6em;\">";
    const qsizetype begin = line.indexOf(marker);
    const qsizetype end = line.indexOf(u"</div>");
    if (begin < 0 || end < begin + marker.size())
        return QString();
    return line.mid(begin + marker.size(), end - begin - marker.size());
}

QString ScrapeWebTranslation(const QStringList& lines) {
    const QStringView marker = u"<input type=hidden name=gtrans";
    const qsizetype at = FindLine(lines, 7, marker);
    if (at < 0)
        return QString();
    // The marker and the 8 characters after it (the rest of the hidden field's name) go.
    const QString kept = lines[at].mid(lines[at].indexOf(marker) + marker.size() + 8);
    // The translation ends two characters before the suggestion block.
    const qsizetype end = kept.indexOf(u"<div id=sug_exp>");
    return end < 2 ? QString() : kept.left(end - 2);
}

QString CleanExampleTranslation(QString text) {
    text.remove(QStringLiteral("&amp;"));
    text.replace(QStringLiteral("#39;"), QStringLiteral("'"));
    return text;
}

QString CleanArticleTranslation(QString text) {
    text = CleanExampleTranslation(std::move(text));
    text.replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("&lt;&gt;"), QStringLiteral("\r\n"));
    return text;
}
