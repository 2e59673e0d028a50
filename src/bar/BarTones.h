// SPDX-License-Identifier: GPL-3.0-or-later
// BarTones: the bar's word and pinyin in the colours of their tones.
#pragma once

#include <QString>

class ToneLabel;
struct StepResult;

// Shows lead (the step's lead as it fits the bar) and the step's pinyin, each character of a
// Chinese lead and each syllable of the pinyin in the colour of its tone.
void ShowTonedWord(ToneLabel& word, ToneLabel& pinyin, const StepResult& step, const QString& lead);
