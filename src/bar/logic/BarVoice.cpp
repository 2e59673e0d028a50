// BarVoice: choosing the Chinese voice and restarting the connection.
#include "BarVoice.h"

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

void BarVoice::RestartVoice() {
    engine_.Disconnect();
    engine_.SetVoice(token_.Id);
}

void BarVoice::DropQueued() {
    const int rate = engine_.Rate();
    const int volume = engine_.Volume();
    RestartVoice();
    engine_.SetRate(rate);
    engine_.SetVolume(volume);
}

void BarVoice::SpeakEntry(const QString& word, const QString& pinyin) {
    engine_.SpeakAsync(SpeechTextForEntry(word, pinyin, readsPinyin_, pinyinOf_));
}

void BarVoice::SpeakText(const QString& text) {
    engine_.SpeakAsync(SpeechTextForText(text, readsPinyin_, pinyinOf_));
}
