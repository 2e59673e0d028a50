// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeLending: the word challenge borrows the bar while its set-up window exists: the bar
// is out of sight and quiet, and the challenge's words are loaded into the bar's lists.
#pragma once

#include "BarHosts.h"
#include "BarLearning.h"
#include "BarPlay.h"

#include <QObject>

#include <optional>

class ChallengeLending : public QObject, public ChallengeHost {
    Q_OBJECT
public:
    ChallengeLending(BarPlay& play, BarLearning& learning, QObject* parent = nullptr);

    void SuspendBar() override;
    void RestoreBar() override;
    QString VocabularyInPlay() const override { return play_.DbName(); }
    QStringList VocabularyNames() const override { return play_.VocabularyNames(); }
    QString ChallengeDataFolder() const override { return play_.DataFolder(); }
    LoadResult LoadChallengeWords(const QString& name, QStringList& words, QStringList& pinyins,
                                  QStringList& explanations) override;
    void ChallengeAnswered(const QString& vocabulary, const QString& word, bool right) override;
    Voice* SharedVoice() override { return play_.SharedVoice(); }
    void PausePlay() override { play_.PausePlay(); }
    void ResumePlay() override { play_.ResumePlay(); }

signals:
    // The bar's window hides (false) or comes back in front (true).
    void BarVisibilityWanted(bool visible);

private:
    BarPlay& play_;
    BarLearning& learning_;
    bool active_ = false;
    bool timerWasRunning_ = false;
    // The bar's own lists while the challenge's are loaded.
    std::optional<PlayLists> own_;
};
