// SPDX-License-Identifier: GPL-3.0-or-later
// NumberedPinyin: pinyin written with tone numbers ("yin2hang2", "lu:4", "nv3") turned into
// pinyin with tone marks.
#pragma once

#include <QString>
#include <QStringView>

// True when the text holds at least one syllable followed by a tone digit 1-5 and no tone
// marks, so that it reads as numbered pinyin.
bool IsNumberedPinyin(QStringView text);

// "yin2 hang2" and "yin2hang2" -> "yín háng", "lu:4" and "lv4" -> "lǜ", "nv3" -> "nǚ",
// "yi1 dian3 r5" and "yi1dian3r" -> "yī diǎnr", "er5" -> "er". Syllables come out one blank
// apart; a capital stays a capital; text that is no numbered pinyin is returned as it is.
QString ToneMarkedPinyin(QStringView numbered);
