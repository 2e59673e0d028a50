// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyNames: the name a user reads for a vocabulary, and counts in each language's plural
// forms. Files (bookmarks, challenges, scores, progress) keep the vocabulary's file name; only
// what a window shows goes through here.
#pragma once

#include <QString>

#include <optional>

class ProgramContext;

// A shipped HSK list: its standard ("2.0", "3.0") and its levels.
struct HskList {
    QString Standard;
    int FirstLevel = 0;
    int LastLevel = 0;
};
// LingtideLevel1 … LingtideLevel4 are HSK 2.0 levels 1 to 4; the others are named
// "HSK 3.0 Level 2" or "HSK 3.0 Levels 7 to 9". Nothing for any other name.
std::optional<HskList> HskListOf(const QString& name);

// What a window shows for the vocabulary of this file name: the HSK lists through levelPattern
// ("HSK %s, level %s"), every other one by its own name. An empty pattern leaves names as they are.
QString VocabularyDisplayName(const QString& name, const QString& levelPattern);
// The same with the pattern of the open language file ([Vocabulary] HskLevel).
QString VocabularyDisplayName(const QString& name, const ProgramContext& context);

// The plural categories a language may tell apart.
enum class PluralForm { Zero, One, Two, Few, Many, Other };
// The category of a whole number n under a language file's [Counts] Rule: "one-other"
// (English, German, Spanish), "french" (0 and 1 singular), "east-slavic" (Russian), "arabic"
// (six forms) or "none" (Japanese, Korean). An unknown rule says Other.
PluralForm PluralFormOf(const QString& rule, qint64 n);
// The key suffix of a form: "Zero", "One", "Two", "Few", "Many", "Other".
QString PluralKeySuffix(PluralForm form);

// "1 word", "2 words": [Counts] <noun><Form> of the open language file with n for %d, falling
// back to <noun>Other when the file has no text for the form.
QString CountText(const ProgramContext& context, const QString& noun, qint64 n);
// A vocabulary's display name with its word count: [Counts] Labelled ("%s (%s)").
QString NameWithWordCount(const ProgramContext& context, const QString& displayName, qint64 n);
