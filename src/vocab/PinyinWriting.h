// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinWriting: an entry's pinyin as textbooks and dictionaries write it, for display only.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One piece of written pinyin: a syllable with its tone, or what stands between syllables.
struct PinyinPiece {
    QString Text;
    int Tone = 0; // 1 to 4, 5 neutral; 0 for no syllable, or pinyin that carries no tones
    bool operator==(const PinyinPiece&) const = default;
};

// The pinyin as it is written: the syllables of a word joined ("xué xí" -> "xuéxí"), an erhua r
// attached ("yī diǎn r" -> "yīdiǎnr"), an apostrophe before a, o or e starting a later syllable
// ("Xī ān" -> "Xī'ān"), numbered syllables given their tone marks ("nu:3 er2" -> "nǚ'ér").
// The tones and capitals are the ones written; punctuation, other separators and text that is
// no pinyin stay as they are. A run of more than four syllables is a phrase or a sentence: its
// syllables keep their blanks, since without the word boundaries joining them would make it
// unreadable.
QList<PinyinPiece> WrittenPinyinPieces(QStringView pinyin);
// The same as one text.
QString WrittenPinyin(QStringView pinyin);

// The item-data role under which a model gives the tones of an item's text (a QList<int> per
// UTF-16 unit, as WrittenPinyinTones), for the views that draw tone colours.
inline constexpr int ToneRole = Qt::UserRole + 29;

// The tone of each UTF-16 unit of WrittenPinyin(pinyin) (0 between syllables), for colouring.
QList<int> WrittenPinyinTones(QStringView pinyin);
