// SPDX-License-Identifier: GPL-3.0-or-later
// Simplified <-> traditional Chinese conversion that keeps the text's length.
#pragma once

#include <QString>

// Phrase-aware where the phrase keeps its length (头发 -> 頭髮, 发展 -> 發展), character by
// character otherwise; the result always has as many UTF-16 code units as the input, and
// characters other than Chinese ones stay as they are.
QString ToTraditional(const QString& text);
QString ToSimplified(const QString& text);
