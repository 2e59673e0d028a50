// SpVoice: TSpVoice, the bar's one voice, which every window that speaks goes through.
#pragma once

#include "Speech.h"

#include <memory>

class TSpVoice {
public:
    // The engine's Chinese voice, or null when it has none: the program then runs silent.
    static std::unique_ptr<TSpVoice> Create(SpeechEngine& engine);

    void SpeakAsync(const QString& text) { engine_.SpeakAsync(text); }
    void Pause() { engine_.Pause(); }
    void Resume() { engine_.Resume(); }
    void SetRate(int rate) { engine_.SetRate(rate); }
    int Rate() const { return engine_.Rate(); }
    void SetVolume(int volume) { engine_.SetVolume(volume); }
    int Volume() const { return engine_.Volume(); }

    // Drops everything queued; the new connection speaks with the engine's own rate and volume.
    void RestartVoice();
    // Drops everything queued and keeps the rate and volume.
    void DropQueued();
    // Releases the engine at Exit.
    void Close() { engine_.Disconnect(); }

    const VoiceInfo& VoiceToken() const { return token_; }

private:
    TSpVoice(SpeechEngine& engine, VoiceInfo token) : engine_(engine), token_(std::move(token)) {}

    SpeechEngine& engine_;
    VoiceInfo token_;
};
