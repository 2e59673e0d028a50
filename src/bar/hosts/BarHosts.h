// SPDX-License-Identifier: GPL-3.0-or-later
// BarHosts: what each window may ask of the bar, one narrow interface per window. A window
// receives its host, never the bar's window; the parts of BarCore implement them.
#pragma once

#include "VocabularyStore.h"
#include "Voice.h"

#include <QString>
#include <QStringList>

// The voice and the play, for every window that speaks or needs the bar quiet.
class SpeakingHost {
public:
    virtual ~SpeakingHost() = default;
    // Null when there is no Chinese voice.
    virtual Voice* SharedVoice() = 0;
    // Timer1 off and on again, as a window that needs the bar quiet does it.
    virtual void PausePlay() = 0;
    virtual void ResumePlay() = 0;
};

// The vocabulary editor.
class EditorHost : public virtual SpeakingHost {
public:
    virtual QString VocabularyInPlay() const = 0;
    // Reloads the bar's three lists with the whole vocabulary.
    virtual LoadResult ReloadVocabulary(const QString& name) = 0;
    // The Recent bookmark item is ticked: the bar plays a stretch, not the whole vocabulary.
    virtual bool RecentTicked() const = 0;
    virtual VocabularyStore& Store() = 0;
};

// The vocabulary search.
class SearchHost : public virtual SpeakingHost {
public:
    virtual VocabularyStore& Store() = 0;
};

// The dictionary lookup, the translation and the conversion windows.
class LookupHost : public virtual SpeakingHost {
public:
    // The lookup's pinyin for Add and Replace, and the shared CC-CEDICT of its offline source.
    virtual VocabularyStore& Store() = 0;
    // The bar shows words in traditional characters: the lookup's sentences follow it.
    virtual bool ShowsTraditional() const { return false; }
};

// The word list and the vocabulary chooser.
class WordListHost {
public:
    virtual ~WordListHost() = default;
    virtual const QStringList& WordsInPlay() const = 0;
    virtual const QStringList& ExplanationsInPlay() const = 0;
    virtual const QStringList& PinyinsInPlay() const = 0;
    virtual QString VocabularyInPlay() const = 0;
    // The 0-based position of the word the bar shows; -1 when it shows none yet.
    virtual int ShownIndex() const = 0;
    // The next step shows the word at this 0-based position.
    virtual void JumpTo(int index) = 0;
};

class ChooserHost {
public:
    virtual ~ChooserHost() = default;
    virtual QString VocabularyInPlay() const = 0;
    // Loads the whole vocabulary, makes it the one in play from its first word, and starts the
    // play when it was stopped.
    virtual LoadResult ChooseVocabulary(const QString& name) = 0;
    virtual VocabularyStore& Store() = 0;
};

// Where the words drawn on the desktop start and their colour, 0x00BBGGRR.
struct DesktopPlacement {
    int XPos = 0;
    int YPos = 0;
    int FontColor = 0;
    bool operator==(const DesktopPlacement&) const = default;
};

// The desktop display settings window.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    // Where the words are drawn now.
    virtual DesktopPlacement CurrentPlacement() const = 0;
    // The words are drawn there from the next step on; every word drawn so far is erased.
    virtual void UsePlacement(const DesktopPlacement& placement) = 0;
};

// The word challenge's set-up window. While it exists the bar is out of sight and quiet; the
// challenge borrows the bar's word lists and gives them back when the window closes.
class ChallengeHost : public virtual SpeakingHost {
public:
    // Hides the bar if it is visible and stops Timer1.
    virtual void SuspendBar() = 0;
    // Gives the bar its own word lists back, shows it again unless it is in Desktop or Secret
    // display, and starts Timer1 again if it was running.
    virtual void RestoreBar() = 0;
    virtual QString VocabularyInPlay() const = 0;
    virtual QStringList VocabularyNames() const = 0;
    // Where the challenge files and the score file lie.
    virtual QString ChallengeDataFolder() const = 0;
    // Loads the vocabulary into the bar's three lists and copies them out; DbName, PlayIndex
    // and the settings stay as they are.
    virtual LoadResult LoadChallengeWords(const QString& name, QStringList& words,
                                          QStringList& pinyins, QStringList& explanations) = 0;
    // A judged question: the learner's progress records a right answer as known (Good) and a
    // wrong or timed-out one as Again.
    virtual void ChallengeAnswered(const QString& vocabulary, const QString& word, bool right) = 0;
};

// The bookmark editor.
class BookmarkHost {
public:
    virtual ~BookmarkHost() = default;
    // data/lingtide.bm below the program folder.
    virtual QString BookmarkPath() const = 0;
    // The editor changed the file: the bar builds its bookmark items again.
    virtual void BookmarksEdited() = 0;
};
