// SPDX-License-Identifier: GPL-3.0-or-later
// BarPlaySlider: the slider popup's side of the play: the value each slider mode shows and what
// a move of the slider does.
#include "BarPlay.h"

#include "BarVoice.h"

int BarPlay::SliderValue(SliderMode mode) const {
    switch (mode) {
    case SliderMode::Transparency:
        return opacity_;
    case SliderMode::PlayInterval:
        return playTimer_->interval();
    case SliderMode::SpeakRate:
        return voice_ ? voice_->Rate() : 0;
    case SliderMode::VoiceVolume:
        return voice_ ? voice_->Volume() : 0;
    case SliderMode::PlayProgress:
        return loop_.PlayIndex + 1;
    }
    return 0;
}

void BarPlay::ApplySliderValue(SliderMode mode, int value) {
    switch (mode) {
    case SliderMode::Transparency:
        SetOpacity(value);
        break;
    case SliderMode::PlayInterval:
        SetPlayInterval(value);
        break;
    case SliderMode::SpeakRate:
        if (voice_)
            voice_->SetRate(value);
        break;
    case SliderMode::VoiceVolume:
        if (voice_)
            voice_->SetVolume(value);
        break;
    case SliderMode::PlayProgress:
        loop_.PlayIndex = value - 1;
        break;
    }
}

int BarPlay::SliderWordCount() const {
    return static_cast<int>(loop_.Words.size());
}

void BarPlay::SliderClosed(SliderMode mode) {
    // Play Progress held the play still; closing starts it again, even after a Pause.
    if (mode == SliderMode::PlayProgress)
        Play();
}
