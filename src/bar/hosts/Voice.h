// SPDX-License-Identifier: GPL-3.0-or-later
// Voice: what a window that speaks may ask of the bar's voice. The bar's BarVoice implements it;
// the windows receive it through their host and never see the speech engine.
#pragma once

#include <QString>

class Voice {
public:
    virtual ~Voice() = default;
    // An entry of a vocabulary: its pinyin for a voice that reads pinyin, else the word.
    virtual void SpeakEntry(const QString& word, const QString& pinyin) = 0;
    // An entry of the named vocabulary: its recording when it has one, else as SpeakEntry.
    virtual void SpeakEntryOf(const QString& vocabulary, const QString& word,
                              const QString& pinyin) {
        Q_UNUSED(vocabulary);
        SpeakEntry(word, pinyin);
    }
    // An entry whose recording is this file (empty: none), as the editor holds it before Export.
    virtual void SpeakRecording(const QString& path, const QString& word, const QString& pinyin) {
        Q_UNUSED(path);
        SpeakEntry(word, pinyin);
    }
    // Running text: a sentence or an article.
    virtual void SpeakText(const QString& text) = 0;
    // Drops everything queued and starts afresh (a window that takes the voice from the bar).
    virtual void RestartVoice() = 0;
};
