// SPDX-License-Identifier: GPL-3.0-or-later
// LangKeys: the language-file texts each window reads, listed per window, so that the test of
// the shipped language files checks exactly what the code asks for.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct LangKeyList {
    const char* Window; // who reads them
    const char* Section;
    const char* Keys; // separated by blanks

    QString SectionName() const { return QLatin1String(Section); }
    QStringList KeyNames() const {
        return QString::fromLatin1(Keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
};

// Every list of every window. A window that reads a new text adds it to its list here.
const QList<LangKeyList>& LanguageKeysByWindow();

// True when some window's list holds [section] key (letter case as written).
bool IsListedLangKey(const QString& section, const QString& key);
// Every text the program asks for is checked against the lists; "Section/Key" of each one no
// list holds, met since the last call, and forgets them. The test entry fails every test whose
// code asked for one, so that the language-file test, which checks the lists, sees every key.
void RecordLangKeyAskedFor(const QString& section, const QString& key);
QStringList TakeUnlistedLangKeys();
