// SPDX-License-Identifier: GPL-3.0-or-later
// BarVoice: the bar's one voice, which every window that speaks goes through.
#pragma once

#include "SoundFiles.h"
#include "Speech.h"
#include "SpeechText.h"
#include "Voice.h"

#include <functional>
#include <memory>

// Where an entry's recording comes from and what plays it. An entry with a recording is played
// from its file instead of being synthesised.
struct VoiceRecordings {
    SoundFilePlayer* Player = nullptr; // none: everything is synthesised
    // The file of a vocabulary's word, or empty when it has none.
    std::function<QString(const QString& vocabulary, const QString& word)> PathOf;
    // The vocabulary the bar plays, for SpeakEntry.
    std::function<QString()> InPlay;
    // A recording could not be decoded; the synthesiser spoke the entry instead.
    std::function<void(const QString& error)> Failed;
};

class BarVoice final : public Voice {
public:
    // The engine's Chinese voice, or null when it has none: the program then runs silent.
    // preferredId: the voice the user chose in the preferences; when the engine has no voice of
    // that id, or none was chosen, the program's own choice.
    static std::unique_ptr<BarVoice> Create(SpeechEngine& engine,
                                            const QString& preferredId = QString());

    // The text exactly as given.
    void SpeakAsync(const QString& text) { engine_.SpeakAsync(text); }
    ~BarVoice() override;
    BarVoice(const BarVoice&) = delete;
    BarVoice& operator=(const BarVoice&) = delete;

    // An entry of the vocabulary in play: its recording when it has one, else its pinyin for a
    // voice that reads pinyin (the word's reading from the pinyin source when it has none), else
    // the word.
    void SpeakEntry(const QString& word, const QString& pinyin) override;
    // The same for an entry of the named vocabulary.
    void SpeakEntryOf(const QString& vocabulary, const QString& word,
                      const QString& pinyin) override;
    // The same with the recording given (empty: synthesised).
    void SpeakRecording(const QString& path, const QString& word, const QString& pinyin) override;
    void SetRecordings(VoiceRecordings recordings);
    // Running text: a sentence or an article, read through the pinyin source.
    void SpeakText(const QString& text) override;
    // Where readings come from for words and texts without pinyin (the store's PinyinOf).
    void SetPinyinSource(PinyinSource source) { pinyinOf_ = std::move(source); }
    // False when the chosen voice reads characters with its own guess at the reading: the
    // pinyin voice is missing, and the user is told so once.
    bool ReadsPinyin() const { return readsPinyin_; }

    void Pause();
    void Resume();
    void SetRate(int rate) { engine_.SetRate(rate); }
    int Rate() const { return engine_.Rate(); }
    void SetVolume(int volume);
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
    VoiceRecordings recordings_;
};
