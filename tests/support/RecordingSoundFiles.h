// SPDX-License-Identifier: GPL-3.0-or-later
// RecordingSoundFiles: a sound-file player for tests that plays nothing and records every file.
#pragma once

#include "SoundFiles.h"

#include <QStringList>

#include <algorithm>

class RecordingSoundFiles final : public SoundFilePlayer {
public:
    QStringList Played; // every file Play was given, in order
    QString FailWith;   // when set, every Play fails with this text at once
    int Stops = 0;
    bool Paused = false;
    int Volume = 100;

    void Play(const QString& path, std::function<void(const QString&)> failed) override {
        Played << path;
        if (!FailWith.isEmpty() && failed)
            failed(FailWith);
    }
    void Stop() override { ++Stops; }
    void Pause() override { Paused = true; }
    void Resume() override { Paused = false; }
    void SetVolume(int volume) override { Volume = std::clamp(volume, 0, 100); }
};
