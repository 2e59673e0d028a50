// SPDX-License-Identifier: GPL-3.0-or-later
// BarCore: the word bar without widgets, in five parts: the play (lists, position, timers and
// options), the learning (the progress database and the Learn order), the bookmarks, the
// challenge's lending of the bar, and the bar's settings. BarWindow
// shows what they decide; each window receives the part that is its host.
#pragma once

#include "BarLearning.h"
#include "BarPlay.h"
#include "BarSettings.h"
#include "BarSync.h"
#include "BookmarkPlay.h"
#include "ChallengeLending.h"

#include <QObject>

class BarCore : public QObject {
    Q_OBJECT
public:
    BarCore(ProgramContext& context, BarServices services, QObject* parent = nullptr);

    // The creation steps after the window exists: the voice, the settings, the store, the
    // vocabulary, Timer1 and the progress database. What it has to tell the user arrives through
    // the parts' Notice.
    void Create();

    BarPlay& Play() { return play_; }
    const BarPlay& Play() const { return play_; }
    BookmarkPlay& Bookmarks() { return bookmarks_; }
    const BookmarkPlay& Bookmarks() const { return bookmarks_; }
    ChallengeLending& Lending() { return lending_; }
    BarLearning& Learning() { return learning_; }
    const BarLearning& Learning() const { return learning_; }
    // The progress kept in step with the learner's other machines through a folder.
    BarSync& Sync() { return sync_; }
    // Random order and Learn exclude each other.
    void SetRandom(bool on);

    // Every key Exit stores, with its value now, in Exit's order.
    SettingValues ExitSettings(int skinIndex) const;
    // Writes ExitSettings in one go; throws IniWriteError and leaves everything running.
    void WriteExitSettings(int skinIndex);
    // After the settings are written: the play's own end (see BarPlay::Shutdown).
    void Shutdown() { play_.Shutdown(); }

private:
    ProgramContext& context_;
    BarPlay play_;
    BarLearning learning_;
    BookmarkPlay bookmarks_;
    ChallengeLending lending_;
    BarSettings settings_;
    BarSync sync_;
};
