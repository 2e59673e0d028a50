// SPDX-License-Identifier: GPL-3.0-or-later
// LookupTones: the tones of the lookup's lines, for their colours.
#pragma once

#include <QList>
#include <QStringView>

// The tones per UTF-16 unit of a line of the lookup's results: the reading before ": " of a
// definition line ("yínháng: bank"), or the word and reading of an example line
// ("1.银行 yínháng"). Empty for any other line.
QList<int> LookupLineTones(QStringView line);
