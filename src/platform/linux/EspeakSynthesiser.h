// SPDX-License-Identifier: GPL-3.0-or-later
// EspeakSynthesiser: espeak-ng turning text into 16-bit mono PCM, without any audio device.
#pragma once

#include "Speech.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

// Words per minute asked of espeak-ng for a rate of −10 … 10 (clamped): 175 at 0, three times
// as fast (or slow) per 10 steps, kept inside what espeak-ng accepts (80 … 450).
int EspeakWordsPerMinute(int rate);

// Scales 16-bit samples to volume percent (0 … 100).
void ScaleVolume(QByteArray& pcm, int volume);

// espeak-ng is one synthesiser per process with global settings, so texts are synthesised one at
// a time, each with its voice and rate set just before. Safe to use from any thread.
class EspeakSynthesiser {
public:
    using PcmTaker = std::function<bool(const qint16* samples, int count)>;

    // The first call starts espeak-ng.
    static EspeakSynthesiser& Instance();
    // True once a start has failed; never starts espeak-ng itself.
    static bool KnownMissing();

    bool Available() const { return sampleRate_ > 0; }
    int SampleRate() const { return sampleRate_; }
    const QList<VoiceInfo>& Voices() const { return voices_; }

    // Hands the PCM over piece by piece; take answering false abandons the rest of the text.
    // Waits while another thread is synthesising.
    void Synthesise(const QString& text, const QString& voiceId, int rate, const PcmTaker& take);
    // The phonemes the voice reads the text with, in espeak-ng's ASCII mnemonics (tones as
    // pitch digits, "(en)" where it switches to English). Empty without espeak-ng data.
    QString Phonemes(const QString& text, const QString& voiceId);

private:
    EspeakSynthesiser();
    // Called with the mutex held.
    void LoadVoice(const QString& voiceId);

    std::mutex mutex_;
    int sampleRate_ = 0;
    QList<VoiceInfo> voices_;
    QByteArray loadedVoice_;
};

// Synthesises text as the engine would speak it with that voice (empty id: espeak-ng's default
// voice), rate and volume. Empty, with a sample rate of 0, when espeak-ng has no data.
QByteArray RenderSpeechPcm(const QString& text, const QString& voiceId, int rate, int volume,
                           int* sampleRate);
