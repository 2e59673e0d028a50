// SPDX-License-Identifier: GPL-3.0-or-later
// LookupTones: definition and example lines split where the offline lookup writes them.
#include "LookupTones.h"

#include "PinyinTones.h"
#include "PinyinWriting.h"

#include <algorithm>

namespace {

bool AnyTone(const QList<int>& tones) {
    return std::any_of(tones.cbegin(), tones.cend(), [](int t) { return t != 0; });
}

// "1.银行 yínháng": the number, the word, a blank and the reading.
QList<int> ExampleTones(QStringView line) {
    qsizetype dot = 0;
    while (dot < line.size() && line[dot].isDigit())
        ++dot;
    if (dot == 0 || dot >= line.size() || line[dot] != u'.')
        return {};
    const qsizetype blank = line.indexOf(u' ', dot + 1);
    if (blank < 0)
        return {};
    const QStringView word = line.sliced(dot + 1, blank - dot - 1);
    const QStringView reading = line.sliced(blank + 1);
    QList<int> tones(dot + 1, 0);
    tones.append(CharacterTones(word, reading));
    tones.append(0);
    const QList<int> syllables = WrittenPinyinTones(reading);
    if (syllables.size() != reading.size() || !AnyTone(syllables))
        return {};
    tones.append(syllables);
    return tones;
}

} // namespace

QList<int> LookupLineTones(QStringView line) {
    if (const QList<int> example = ExampleTones(line); !example.isEmpty())
        return example;
    const qsizetype colon = line.indexOf(QStringView(u": "));
    const QStringView reading = colon < 0 ? line : line.left(colon);
    // Only a reading already written as it is written has tones that line up with its letters.
    if (reading.isEmpty() || WrittenPinyin(reading) != reading)
        return {};
    const QList<int> tones = WrittenPinyinTones(reading);
    return AnyTone(tones) ? tones : QList<int>();
}
