// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeSetup: the set-up window's choices and Apply.
#include "ChallengeSetup.h"

using namespace Qt::StringLiterals;

// Offers the choices of the set-up window and turns an accepted choice into the word lists of a
// challenge. Apply stores its arguments in the public fields first and then has LoadChallengeWords
// fill Lists, so the fields describe the latest attempt even when its outcome is not Ready.
QStringList ChallengeSetup::WordNumberChoices() {
    return {u"10"_s, u"25"_s, u"50"_s, u"100"_s};
}

QStringList ChallengeSetup::ThinkTimeChoices() {
    return {u"5"_s, u"10"_s, u"20"_s, u"30"_s};
}

int ChallengeSetup::PreselectedVocabulary(const QStringList& names, const QString& dbName) {
    return static_cast<int>(names.indexOf(dbName));
}

ChallengeSetup::ApplyResult ChallengeSetup::Apply(const QString& vocabularyName, int wordCount,
                                                  int thinkSeconds, const WordLists& loaded,
                                                  const ChallengeFolder& folder,
                                                  const NumberBag::RandomSource& random) {
    ChallengeWordCount = wordCount;
    ThinkSeconds = thinkSeconds;
    VocabularyName = vocabularyName;
    Vocabulary = loaded;
    Lists.Clear();
    // An empty vocabulary has a Count() of 0 and so ends here too. LoadChallengeWords relies on
    // this check: its draw needs at least wordCount words.
    if (vocabularyName.isEmpty() || wordCount < 1 || loaded.Count() < wordCount)
        return {ApplyOutcome::TooSmall, {}};

    const FileOutcome outcome =
        LoadChallengeWords(Vocabulary, ChallengeWordCount, folder, VocabularyName, Lists, random);
    if (!outcome.Ok)
        return {ApplyOutcome::FileFailed, outcome.Error};
    return {};
}
