// SPDX-License-Identifier: GPL-3.0-or-later
// SpeechText: what the Chinese voice is handed for a word or a text.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// The word as the bar and the tools hand it to the voice: "/", "(" and ")" removed.
QString WordToSpeak(const QString& word);

// Pinyin as numbered syllables, one blank apart, the way the Mandarin pinyin voice reads it:
// "yín háng" -> "yin2 hang2", "nǚ'ér" -> "nv3 er2", "yí huìr" -> "yi2 hui4r",
// "dōng xi" -> "dong1 xi5", "Mǎ kè·Sī" -> "ma3 ke4 si1". Numbered input ("yin2hang2",
// "lu:4", "nv3") comes out the same way; syllables run together are split by the spelling
// rules. Sentence punctuation becomes "," or "." so that the voice pauses; other characters
// separate syllables. A token that is no pinyin is kept, lower-cased.
QString NumberedSyllables(QStringView pinyin);

// True when the text holds a Han character (the base plane's blocks and the extensions).
bool HoldsHan(QStringView text);

// Pinyin with tone marks of a text (the store's PinyinOf).
using PinyinSource = std::function<QString(const QString&)>;

// What a voice is handed for an entry. A voice that reads pinyin gets the entry's pinyin as
// numbered syllables, or, when the entry has none (or only characters in its pinyin field), the
// reading pinyinOf gives the word, with the tone changes of 不 and 一 as they are spoken
// (WithSpokenToneChanges). A voice that reads characters gets the word itself.
QString SpeechTextForEntry(const QString& word, const QString& pinyin, bool pinyinVoice,
                           const PinyinSource& pinyinOf);

// What a voice is handed for running text (a sentence, an article): through pinyinOf, with the
// spoken tone changes, for a voice that reads pinyin, else as it is.
QString SpeechTextForText(const QString& text, bool pinyinVoice, const PinyinSource& pinyinOf);
