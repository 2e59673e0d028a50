// SPDX-License-Identifier: GPL-3.0-or-later
// BarPlaySpeech: the bar's voice as the user chooses it: the engine's voices, the chosen voice
// and rate taken at once, and mute.
#include "BarPlay.h"

#include "BarVoice.h"

QList<VoiceInfo> BarPlay::SpeechVoices() const {
    return services_.Speech ? services_.Speech->Voices() : QList<VoiceInfo>();
}

void BarPlay::ApplySpeech(const QString& voiceId, int rate) {
    if (voiceId != chosenVoiceId_ && services_.Speech) {
        // The new voice starts clean: what the old one had queued is dropped with it, and a
        // muted bar stays muted.
        const int volume = services_.Speech->Volume();
        if (voice_)
            voice_->Close();
        voice_.reset();
        ChooseVoice(voiceId);
        if (voice_) {
            voice_->SetVolume(volume);
            if (options_.Mute)
                voice_->Pause();
        }
    }
    if (voice_)
        voice_->SetRate(rate);
    Changed();
}

bool BarPlay::SetMute(bool on) {
    if (!voice_) {
        Changed();
        return false;
    }
    options_.Mute = on;
    if (on) {
        voice_->Pause();
    } else {
        // What was handed over while muted is stale by now: it would play back to back, out of
        // step with the bar.
        voice_->DropQueued();
        voice_->Resume();
    }
    Changed();
    return true;
}
