// SPDX-License-Identifier: GPL-3.0-or-later
// SecretTitle: the Secret display, which shows the word in the title of the window in use.
#pragma once

#include "ActiveWindow.h"

#include <QString>

class SecretTitle {
public:
    // The part of a window's own title shown behind the word.
    static constexpr qsizetype MaxOwnTitleShown = 253;

    explicit SecretTitle(ActiveWindowTitles& titles) : titles_(titles) {}

    // Sets the active window's title to text + "-----" + its own title. That window becomes the
    // marked one; when another window is active at a later call, the marked one first gets its
    // own title back. Writes nothing while titles cannot be changed here.
    void ShowInActiveTitle(const QString& text);
    // Gives the marked window its own title back and forgets it: Secret display off, Exit.
    void Restore();
    // Why titles cannot be changed here, the first time this is asked while they cannot;
    // empty otherwise, and always empty once the reason has been given.
    QString TakeUnavailableNotice();

private:
    void GiveBackOwnTitle();
    void Forget();

    ActiveWindowTitles& titles_;
    ActiveWindowTitles::WindowId marked_ = 0;
    QString ownTitle_; // whole; only its start is shown
    QString written_;  // what the last call wrote into the marked window
    bool noticeGiven_ = false;
};
