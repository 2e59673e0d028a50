// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: the choice of the Chinese voice among the engine's voices.
#include "Speech.h"

#include <QLatin1StringView>

#include <algorithm>
#include <initializer_list>

std::optional<VoiceInfo> ChooseChineseVoice(const QList<VoiceInfo>& voices) {
    // Sorted first so that, among several candidates, the same one wins whatever order the
    // engine lists them in.
    QList<VoiceInfo> sorted = voices;
    std::stable_sort(sorted.begin(), sorted.end(), [](const VoiceInfo& a, const VoiceInfo& b) {
        return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
    });
    const auto withDescription = [&](QLatin1StringView description) {
        return std::find_if(sorted.cbegin(), sorted.cend(), [&](const VoiceInfo& voice) {
            return voice.Description.compare(description, Qt::CaseInsensitive) == 0;
        });
    };
    const auto withLanguage = [&](QLatin1StringView language) {
        return std::find_if(sorted.cbegin(), sorted.cend(), [&](const VoiceInfo& voice) {
            return voice.Language.compare(language, Qt::CaseInsensitive) == 0;
        });
    };
    if (auto found = withDescription(QLatin1StringView("Microsoft Simplified Chinese"));
        found != sorted.cend())
        return *found;
    // espeak-ng calls Mandarin "cmn"; older voice sets called it plain "zh".
    for (const char* language : {"cmn-latn-pinyin", "cmn", "zh"}) {
        if (auto found = withLanguage(QLatin1StringView(language)); found != sorted.cend())
            return *found;
    }
    return std::nullopt;
}

bool ReadsPinyin(const VoiceInfo& voice) {
    return voice.Language.compare(QLatin1StringView("cmn-latn-pinyin"), Qt::CaseInsensitive) == 0;
}
