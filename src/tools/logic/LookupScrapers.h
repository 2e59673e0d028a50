// SPDX-License-Identifier: GPL-3.0-or-later
// LookupScrapers: what the lookup takes from each web page, as plain functions of the page's
// lines. They never fail: a page without its markers gives empty results.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// DefinitionLineIndex before any dictionary-site page has shown its definition marker.
inline constexpr int InitialDefinitionLineIndex = 100;

struct DictSiteDefinition {
    int MarkerLine = -1; // the 0-based line of the definition marker; -1 when there is none
    QString Text;        // between the first <strong> and </strong>, "<br />" turned into ";"
};

// The dictionary site's short definition.
DictSiteDefinition ScrapeDictSiteDefinition(const QStringList& lines);

struct DictSiteExample {
    QString Chinese;
    // The line after it; absent when the list ends right after the Chinese line.
    std::optional<QString> Translation;
};

// The dictionary site's example list, searched from line definitionLineIndex + 1 on.
QList<DictSiteExample> ScrapeDictSiteExamples(const QStringList& lines, int definitionLineIndex);

// The search-engine dictionary's definition, searched from line 180 on.
QString ScrapeSearchDictDefinition(const QStringList& lines);

// The portal translator's English translation of the word.
QString ScrapePortalTranslation(const QStringList& lines);

// The web translator's translation, searched from line 7 on.
QString ScrapeWebTranslation(const QStringList& lines);

// An example's shown translation line: every "&amp;" removed, then "#39;" made an apostrophe.
QString CleanExampleTranslation(QString text);

// A translated article: as above, then "&lt;br&gt;" and "&lt;&gt;" made line breaks (CR LF).
QString CleanArticleTranslation(QString text);
