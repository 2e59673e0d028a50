// SPDX-License-Identifier: GPL-3.0-or-later
// BarTones: tones from the entry's pinyin, for the word's characters and the written syllables.
#include "BarTones.h"

#include "PinyinTones.h"
#include "PinyinWriting.h"
#include "PlayLoop.h"
#include "ToneText.h"

void ShowTonedWord(ToneLabel& word, ToneLabel& pinyin, const StepResult& step,
                   const QString& lead) {
    // With Exchange the lead is the explanation: no tones of its own.
    word.SetTonedText(lead, step.LeadIsChinese ? CharacterTones(lead, step.Pinyin) : UnitTones());
    pinyin.SetTonedText(step.Pinyin, WrittenPinyinTones(step.Pinyin));
}
