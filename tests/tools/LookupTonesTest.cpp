// SPDX-License-Identifier: GPL-3.0-or-later
// The tones of the lookup's result lines: only readings and examples are coloured.
#include "LookupTones.h"

#include <gtest/gtest.h>

namespace {

TEST(LookupLineTones, ReadingsAndExamplesOnly) {
    const struct {
        const char16_t* line;
        QList<int> tones;
    } cases[] = {
        {u"yínháng: bank", {2, 2, 2, 2, 2, 2, 2}},
        {u"Xī'ān: Xi'an", {1, 1, 0, 1, 1}},
        {u"mā ma: mum", {}}, // not as the lookup writes a reading
        {u"1.银行 yínháng", {0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2}},
        {u"12.妈妈 māma", {0, 0, 0, 1, 5, 0, 1, 1, 5, 5}},
        {u"  bank; money", {}},
        {u"the bank: money", {}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupLineTones(QString::fromUtf16(c.line)), c.tones)
            << QString::fromUtf16(c.line).toStdString();
}

} // namespace
