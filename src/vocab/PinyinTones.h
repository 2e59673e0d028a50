// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinTones: the tone of each syllable of an entry and of each of its characters, and the tone
// changes of 不 and 一 in speech.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One numbered syllable as NumberedSyllables writes it ("dian3r", "hao3,").
struct NumberedSyllable {
    QString Letters; // without the tone digit and the erhua r ("dian")
    int Tone = 5;    // 1 to 4, 5 neutral
    bool Erhua = false;
    QString Pause; // "," or "." that follows it, else empty

    QString Spelled() const;
};

// True when the pinyin shows a tone anywhere: a tone mark or a tone digit.
bool CarriesTones(QStringView pinyin);

// The syllables of NumberedSyllables' text; empty when any piece of it is no syllable.
QList<NumberedSyllable> ParseNumbered(QStringView numbered);

// The syllable each UTF-16 unit of word reads as, by its place among the syllables: a Han
// character takes the next syllable, an erhua 儿 (兒) the one before it, anything else -1. Empty
// when characters and syllables do not pair up one to one.
QList<int> SyllableOfUnits(QStringView word, const QList<NumberedSyllable>& syllables);

// The tone of each UTF-16 unit of word from the entry's pinyin (1 to 5), 0 for units that are
// no Han character, or all 0 when the pinyin carries no tones or does not pair up with the word.
QList<int> CharacterTones(QStringView word, QStringView pinyin);

// The tones of the pinyin's syllables in order (1 to 5), empty for text that is no pinyin or
// carries no tone at all.
QList<int> SyllableTones(QStringView pinyin);

// The numbered syllables with the tone changes of 不 and 一 as they are spoken: 不 bu4 before a
// fourth tone is bu2; 一 yi1 is yi2 before a fourth (or neutral) tone and yi4 before the others,
// but stays yi1 as a number: at the end of the word, after 第 or another numeral, before a
// numeral, 月 or 号. Text that does not pair up with word is returned as it is.
QString WithSpokenToneChanges(QStringView word, const QString& numbered);
