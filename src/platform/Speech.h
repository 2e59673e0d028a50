// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: the text-to-speech engine behind one interface, and the choice of the Chinese voice.
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct VoiceInfo {
    QString Id;          // what SetVoice takes
    QString Description; // the display name voices are chosen by
    QString Language;    // e.g. "cmn", "en"; may be empty
    bool operator==(const VoiceInfo&) const = default;
};

// One connection to a speech engine. Every call comes from the user-interface thread and
// returns at once; speaking happens elsewhere.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    virtual QList<VoiceInfo> Voices() = 0;
    virtual void SetVoice(const QString& id) = 0;
    // Queued behind what is already queued; nothing is cut off.
    virtual void SpeakAsync(const QString& text) = 0;
    // Audio output stops; queued text waits. Resume goes on where it stopped.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // −10 … 10; values outside are clamped.
    virtual void SetRate(int rate) = 0;
    virtual int Rate() const = 0;
    // 0 … 100; values outside are clamped.
    virtual void SetVolume(int volume) = 0;
    virtual int Volume() const = 0;
    // Releases the engine instance and everything queued; the next call connects anew with the
    // engine's own rate and volume.
    virtual void Disconnect() = 0;
    // Whether the system has a device to play sound on; without one nothing is heard.
    virtual bool HasAudioOutput() const { return true; }
};

// The voice described "Microsoft Simplified Chinese" (case ignored) if any, else the Mandarin
// voice that reads pinyin, else any Mandarin voice; none when there is none.
std::optional<VoiceInfo> ChooseChineseVoice(const QList<VoiceInfo>& voices);

// Whether the voice is handed numbered pinyin ("yin2 hang2") rather than characters: espeak-ng's
// Mandarin voice reads characters with its own guess at the reading, and Latin letters as English,
// while its pinyin voice reads the entry's own reading.
bool ReadsPinyin(const VoiceInfo& voice);

// The platform's engine: espeak-ng on Linux. Never null; without espeak-ng data it has no voices.
std::unique_ptr<SpeechEngine> CreateSpeechEngine();
