// BarVoice: the bar's one voice, which every window that speaks goes through.
#pragma once

#include "Speech.h"
#include "SpeechText.h"
#include "Voice.h"

#include <memory>

class BarVoice final : public Voice {
public:
    // The engine's Chinese voice, or null when it has none: the program then runs silent.
    // preferredId: the voice the user chose in the preferences; when the engine has no voice of
    // that id, or none was chosen, the program's own choice.
    static std::unique_ptr<BarVoice> Create(SpeechEngine& engine,
                                            const QString& preferredId = QString());

    // The text exactly as given.
    void SpeakAsync(const QString& text) { engine_.SpeakAsync(text); }
    // An entry of a vocabulary: its pinyin for a voice that reads pinyin (the word's reading
    // from the pinyin source when it has none), else the word.
    void SpeakEntry(const QString& word, const QString& pinyin) override;
    // Running text: a sentence or an article, read through the pinyin source.
    void SpeakText(const QString& text) override;
    // Where readings come from for words and texts without pinyin (the store's PinyinOf).
    void SetPinyinSource(PinyinSource source) { pinyinOf_ = std::move(source); }
    // False when the chosen voice reads characters with its own guess at the reading: the
    // pinyin voice is missing, and the user is told so once.
    bool ReadsPinyin() const { return readsPinyin_; }

    void Pause() { engine_.Pause(); }
    void Resume() { engine_.Resume(); }
    void SetRate(int rate) { engine_.SetRate(rate); }
    int Rate() const { return engine_.Rate(); }
    void SetVolume(int volume) { engine_.SetVolume(volume); }
    int Volume() const { return engine_.Volume(); }

    // Drops everything queued; the new connection speaks with the engine's own rate and volume.
    void RestartVoice() override;
    // Drops everything queued and keeps the rate and volume.
    void DropQueued();
    // Releases the engine at Exit.
    void Close() { engine_.Disconnect(); }

private:
    BarVoice(SpeechEngine& engine, VoiceInfo token)
        : engine_(engine), token_(std::move(token)), readsPinyin_(::ReadsPinyin(token_)) {}

    SpeechEngine& engine_;
    VoiceInfo token_;
    bool readsPinyin_;
    PinyinSource pinyinOf_;
};
