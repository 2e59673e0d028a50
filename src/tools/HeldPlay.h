// SPDX-License-Identifier: GPL-3.0-or-later
// HeldPlay: the bar's play held from a tool window's first Speak until the window closes.
#pragma once

#include "BarHosts.h"

class HeldPlay {
public:
    explicit HeldPlay(SpeakingHost& host) : host_(host) {}

    // Pauses the bar's play, once however often Speak is pressed.
    void Hold() {
        if (held_)
            return;
        host_.PausePlay();
        held_ = true;
    }
    // At the close: queued speech is dropped and the bar plays again.
    void Release() {
        if (Voice* voice = host_.SharedVoice())
            voice->RestartVoice();
        host_.ResumePlay();
        held_ = false;
    }

private:
    SpeakingHost& host_;
    bool held_ = false;
};
