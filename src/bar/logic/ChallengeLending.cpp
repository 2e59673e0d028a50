// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeLending: suspending the bar, lending its lists and giving them back.
#include "ChallengeLending.h"

ChallengeLending::ChallengeLending(BarPlay& play, BarLearning& learning, QObject* parent)
    : QObject(parent), play_(play), learning_(learning) {}

// The lists the challenge loads are the bar's own lists; DbName keeps naming the vocabulary the
// bar plays, so the bar's lists are given back when the set-up window closes: Exit never
// stores a position of one list under the name of another.
void ChallengeLending::SuspendBar() {
    if (active_)
        return;
    active_ = true;
    own_.reset();
    timerWasRunning_ = play_.PlayTimer().isActive();
    play_.PausePlay();
    emit BarVisibilityWanted(false);
}

void ChallengeLending::RestoreBar() {
    if (!active_)
        return;
    if (own_)
        play_.SetLists(std::move(*own_));
    own_.reset();
    active_ = false;
    if (play_.Options().Display == DisplayMode::Bar)
        emit BarVisibilityWanted(true);
    if (timerWasRunning_)
        play_.ResumePlay();
    timerWasRunning_ = false;
}

LoadResult ChallengeLending::LoadChallengeWords(const QString& name, QStringList& words,
                                                QStringList& pinyins, QStringList& explanations) {
    if (active_ && !own_)
        own_ = play_.Lists();
    const LoadResult result = play_.ReloadWords(name);
    words = play_.Words();
    pinyins = play_.Pinyins();
    explanations = play_.Explanations();
    return result;
}

void ChallengeLending::ChallengeAnswered(const QString& vocabulary, const QString& word,
                                         bool right) {
    learning_.Answer(vocabulary, word, right ? ReviewRating::Good : ReviewRating::Again,
                     learning_.Now());
}
