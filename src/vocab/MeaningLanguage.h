// SPDX-License-Identifier: GPL-3.0-or-later
// MeaningLanguage: meanings in the learner's own language beside CC-CEDICT's English ones.
// French has them (CFDICT, and the shipped HSK lists made again with its meanings); every other
// interface language reads English meanings.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

// "fr" for the French interface; empty (English meanings) for every other.
QString MeaningLanguageOf(const QString& langId);

// The dictionary of a meaning language, in the folder of CC-CEDICT at cedictPath
// (dict/cfdict.u8 for French); empty for none.
QString MeaningDictionaryPath(const QString& cedictPath, const QString& language);

// How two numbered readings compare. Letter case, blanks and the spellings of ü (u:, v, ü) never
// count; Neutral: the same but where one side has a neutral or no tone ("chu1 lai2" and
// "chu5 lai5", "wan2 r5" and "wan2 r"), which dictionaries often write differently.
enum class ReadingMatch { None, Neutral, Same };
ReadingMatch CompareReadings(QStringView a, QStringView b);

// One shipped list in a meaning language, as the build counted it.
struct TranslatedList {
    int Entries = 0;
    int Translated = 0; // entries with a meaning in the language; the others keep English
};

// The table lists.tsv of a meaning language's folder (data/fr/): "name TAB entries TAB
// translated" per line, "#" lines aside. Only the lists it names are read from that folder.
class TranslatedLists {
public:
    // Empty when the file is missing or unreadable.
    static TranslatedLists Read(const QString& folder);
    std::optional<TranslatedList> Of(const QString& name) const;
    bool IsEmpty() const { return lists_.isEmpty(); }

private:
    QHash<QString, TranslatedList> lists_;
};

// The chooser's label of a list in the meaning language: label and the count of entries that
// have a meaning in it, through pattern ([Meanings] TranslatedCount, "%s — %d in French").
QString TranslatedListLabel(const QString& label, const TranslatedList& list,
                            const QString& pattern);
