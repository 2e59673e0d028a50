// SPDX-License-Identifier: GPL-3.0-or-later
// FrequentSplit: a Chinese text split into its most likely words by how common they are, for
// the import's pinyin: 研究生命 reads as 研究 生命 rather than the longest first word 研究生 命.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// The text with a blank between the words of each run of Chinese characters, split so that
// the product of the words' ranks is least (a word of rank r taken as about 1/r likely); only
// words of the dictionary (isWord) are taken whole, single characters always. A word without
// a rank counts as rarer than every ranked one. Other characters are left as they are.
QString SplitByFrequency(const QString& text, const std::function<bool(QStringView)>& isWord,
                         const std::function<int(const QString&)>& rankOf);
