// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeSetup: what the challenge set-up window decides: its choices and Apply.
#pragma once

#include "ChallengeFiles.h"
#include "ChallengeWords.h"
#include "NumberBag.h"

#include <QString>
#include <QStringList>

class ChallengeSetup {
public:
    // The word number and think time lists, in seconds; the first entry is the default that
    // the window returns to each time it is shown.
    static QStringList WordNumberChoices();
    static QStringList ThinkTimeChoices();
    // The entry of names to preselect: the one equal to dbName (exactly), -1 when none.
    static int PreselectedVocabulary(const QStringList& names, const QString& dbName);

    enum class ApplyOutcome {
        Ready,     // the lists are built: the challenge window may open
        TooSmall,  // fewer words than asked for (also none chosen, or unreadable): Msg01
        FileFailed // the challenge file could not be read or written: Error says why
    };
    struct ApplyResult {
        ApplyOutcome Outcome = ApplyOutcome::Ready;
        QString Error;
    };

    // Apply with the vocabulary that the bar has just loaded for vocabularyName (empty lists
    // when none was chosen or it could not be read).
    ApplyResult Apply(const QString& vocabularyName, int wordCount, int thinkSeconds,
                      const WordLists& loaded, const ChallengeFolder& folder,
                      const NumberBag::RandomSource& random = {});

    // The state of the current challenge, which lives as long as the window.
    int ChallengeWordCount = 10;
    int ThinkSeconds = 5;
    QString VocabularyName;
    WordLists Vocabulary;
    ChallengeLists Lists;
};
