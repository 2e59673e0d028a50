// SPDX-License-Identifier: GPL-3.0-or-later
// RecordingSpeech: a speech engine for tests that speaks nothing and records every call.
#pragma once

#include "Speech.h"

#include <QStringList>

#include <algorithm>

// Keeps the engine contract that callers may rely on (clamping, Disconnect restoring the default
// rate and volume, pause surviving Disconnect) so that tests on it mean the same on the real one.
class RecordingSpeech final : public SpeechEngine {
public:
    QList<VoiceInfo> VoiceList; // what Voices() answers
    QString VoiceId;            // the last SetVoice
    QStringList Spoken;         // every SpeakAsync text in call order, paused or not
    // Every call that changes something, in order: "SetVoice:<id>", "Speak:<text>", "Pause",
    // "Resume", "SetRate:<asked>", "SetVolume:<asked>", "Disconnect".
    QStringList Calls;
    bool Paused = false;
    bool AudioOutput = true; // what HasAudioOutput() answers
    int Disconnects = 0;

    QList<VoiceInfo> Voices() override { return VoiceList; }
    void SetVoice(const QString& id) override {
        VoiceId = id;
        Calls << QStringLiteral("SetVoice:") + id;
    }
    void SpeakAsync(const QString& text) override {
        Spoken << text;
        Calls << QStringLiteral("Speak:") + text;
    }
    void Pause() override {
        Paused = true;
        Calls << QStringLiteral("Pause");
    }
    void Resume() override {
        Paused = false;
        Calls << QStringLiteral("Resume");
    }
    void SetRate(int rate) override {
        rate_ = std::clamp(rate, -10, 10);
        Calls << QStringLiteral("SetRate:") + QString::number(rate);
    }
    int Rate() const override { return rate_; }
    void SetVolume(int volume) override {
        volume_ = std::clamp(volume, 0, 100);
        Calls << QStringLiteral("SetVolume:") + QString::number(volume);
    }
    int Volume() const override { return volume_; }
    void Disconnect() override {
        rate_ = 0;
        volume_ = 100;
        ++Disconnects;
        Calls << QStringLiteral("Disconnect");
    }

    bool HasAudioOutput() const override { return AudioOutput; }

    // How many recorded calls are exactly `call`, e.g. Count("Pause").
    int Count(const QString& call) const { return static_cast<int>(Calls.count(call)); }

private:
    int rate_ = 0;
    int volume_ = 100;
};
