// SPDX-License-Identifier: GPL-3.0-or-later
// EspeakSpeech: the speech engine on Linux, espeak-ng synthesis (EspeakSynthesiser) played
// through Qt Multimedia (PcmPlayer).
#pragma once

#include "Speech.h"

#include <memory>

// Use from the thread that created it, which must run a Qt event loop: the audio output is fed
// from there. espeak-ng starts on first use. Without an audio device speech is synthesised and
// dropped at synthesis speed. Pause survives Disconnect, so that a muted program stays silent
// when its speech is restarted.
class EspeakSpeech final : public SpeechEngine {
public:
    EspeakSpeech();
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    QList<VoiceInfo> Voices() override;
    void SetVoice(const QString& id) override;
    void SpeakAsync(const QString& text) override;
    void Pause() override;
    void Resume() override;
    void SetRate(int rate) override;
    int Rate() const override;
    void SetVolume(int volume) override;
    int Volume() const override;
    void Disconnect() override;
    // A sound output device as Qt Multimedia lists it (PulseAudio, PipeWire or ALSA).
    bool HasAudioOutput() const override;

    // Text is queued, being synthesised or waiting for the audio output.
    bool IsSpeaking() const;
    // PCM bytes taken by the audio output, or dropped for want of one, since construction.
    qint64 OutputBytes() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
