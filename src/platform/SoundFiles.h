// SPDX-License-Identifier: GPL-3.0-or-later
// SoundFiles: recordings played from their files (the recorded sound of a vocabulary's entries),
// behind one interface.
#pragma once

#include <QString>

#include <functional>
#include <memory>

// Every call comes from the user-interface thread and returns at once.
class SoundFilePlayer {
public:
    virtual ~SoundFilePlayer() = default;
    // Cuts off what plays and plays this file. failed is called once, later, with the reason
    // when the file cannot be read or decoded here; nothing is heard then.
    virtual void Play(const QString& path, std::function<void(const QString& error)> failed) = 0;
    // Cuts off what plays; its failed is not called any more.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // 0 … 100; values outside are clamped.
    virtual void SetVolume(int volume) = 0;
};

// The platform's player: Qt Multimedia's decoder and audio output on Linux. Without an audio
// device the sound is decoded and dropped.
std::unique_ptr<SoundFilePlayer> CreateSoundFilePlayer();
