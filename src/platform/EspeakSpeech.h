// EspeakSpeech: the speech engine on Linux, espeak-ng synthesis played through Qt Multimedia.
#pragma once

#include "Speech.h"

#include <QByteArray>

#include <memory>

// Words per minute asked of espeak-ng for a rate of −10 … 10 (clamped): 175 at 0, three times
// as fast (or slow) per 10 steps, kept inside what espeak-ng accepts (80 … 450).
int EspeakWordsPerMinute(int rate);

// Synthesises text as 16-bit mono PCM without any audio device, the way the engine would speak
// it with that voice (empty id: espeak-ng's default voice), rate and volume. Empty, with a sample
// rate of 0, when espeak-ng has no data. Waits while an engine in this process is synthesising.
QByteArray RenderSpeechPcm(const QString& text, const QString& voiceId, int rate, int volume,
                           int* sampleRate);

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

    // Text is queued, being synthesised or waiting for the audio output.
    bool IsSpeaking() const;
    // PCM bytes taken by the audio output, or dropped for want of one, since construction.
    qint64 OutputBytes() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
