// SPDX-License-Identifier: GPL-3.0-or-later
// BarVoice: choosing the Chinese voice and restarting the connection.
#include "BarVoice.h"

// Speaks entries and texts through one speech engine, or plays an entry's recording where there is
// one. Create picks the voice and sets it on the engine; SpeakEntry adds the vocabulary,
// SpeakEntryOf finds the file, and SpeakRecording decides between player and engine. Pause, Resume
// and SetVolume reach both, so the two stay alike.
std::unique_ptr<BarVoice> BarVoice::Create(SpeechEngine& engine, const QString& preferredId) {
    const QList<VoiceInfo> voices = engine.Voices();
    std::optional<VoiceInfo> voice;
    for (const VoiceInfo& v : voices) {
        if (!preferredId.isEmpty() && v.Id == preferredId)
            voice = v;
    }
    if (!voice)
        voice = ChooseChineseVoice(voices);
    if (!voice)
        return nullptr;
    engine.SetVoice(voice->Id);
    return std::unique_ptr<BarVoice>(new BarVoice(engine, *voice));
}

BarVoice::~BarVoice() {
    // The player outlives the voice: no failure of a recording may reach it afterwards.
    if (recordings_.Player)
        recordings_.Player->Stop();
}

// The old player is stopped while it is still known here; the new one takes over the engine's
// present volume.
void BarVoice::SetRecordings(VoiceRecordings recordings) {
    if (recordings_.Player)
        recordings_.Player->Stop();
    recordings_ = std::move(recordings);
    if (recordings_.Player)
        recordings_.Player->SetVolume(engine_.Volume());
}

void BarVoice::Pause() {
    engine_.Pause();
    if (recordings_.Player)
        recordings_.Player->Pause();
}

void BarVoice::Resume() {
    engine_.Resume();
    if (recordings_.Player)
        recordings_.Player->Resume();
}

void BarVoice::SetVolume(int volume) {
    engine_.SetVolume(volume);
    // Passes on what the engine reports after the change, not the number asked for, so both share
    // one value.
    if (recordings_.Player)
        recordings_.Player->SetVolume(engine_.Volume());
}

void BarVoice::RestartVoice() {
    if (recordings_.Player)
        recordings_.Player->Stop();
    engine_.Disconnect();
    engine_.SetVoice(token_.Id);
}

// Rate and volume must be read before the restart, which loses them.
void BarVoice::DropQueued() {
    const int rate = engine_.Rate();
    const int volume = engine_.Volume();
    RestartVoice();
    engine_.SetRate(rate);
    engine_.SetVolume(volume);
}

void BarVoice::SpeakEntry(const QString& word, const QString& pinyin) {
    SpeakEntryOf(recordings_.InPlay ? recordings_.InPlay() : QString(), word, pinyin);
}

void BarVoice::SpeakEntryOf(const QString& vocabulary, const QString& word, const QString& pinyin) {
    const QString path = recordings_.PathOf && !vocabulary.isEmpty()
                             ? recordings_.PathOf(vocabulary, word)
                             : QString();
    SpeakRecording(path, word, pinyin);
}

// The text is prepared even when a recording exists, because the failure callback speaks it in the
// recording's place. The callback holds this object, which is why the destructor stops the player.
void BarVoice::SpeakRecording(const QString& path, const QString& word, const QString& pinyin) {
    const QString text = SpeechTextForEntry(word, pinyin, readsPinyin_, pinyinOf_);
    if (path.isEmpty() || !recordings_.Player) {
        engine_.SpeakAsync(text);
        return;
    }
    recordings_.Player->Play(path, [this, text](const QString& error) {
        engine_.SpeakAsync(text);
        if (recordings_.Failed)
            recordings_.Failed(error);
    });
}

void BarVoice::SpeakText(const QString& text) {
    engine_.SpeakAsync(SpeechTextForText(text, readsPinyin_, pinyinOf_));
}
