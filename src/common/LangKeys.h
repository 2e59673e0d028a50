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
