// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of simplified/traditional conversion: phrases, other scripts, and the kept length.
#include "ChineseScript.h"

#include <gtest/gtest.h>

namespace {

TEST(ChineseScript, ConvertsPhrasesAndKeepsOtherText) {
    const std::pair<const char*, const char*> toTraditional[] = {
        {"头发", "頭髮"},
        {"发展", "發展"},
        {"我的头发很长", "我的頭髮很長"},
        {"abc 123, Привет!", "abc 123, Привет!"},
        {"", ""},
        {"银行(yín háng)/x", "銀行(yín háng)/x"},
    };
    for (const auto& [simplified, traditional] : toTraditional)
        EXPECT_EQ(ToTraditional(QString::fromUtf8(simplified)), QString::fromUtf8(traditional))
            << simplified;
    EXPECT_EQ(ToSimplified(QStringLiteral("頭髮發展，長城")), QStringLiteral("头发发展，长城"));
}

TEST(ChineseScript, ResultAlwaysHasTheInputsLength) {
    // Idioms and set phrases are where a phrase table may change the length.
    const char* texts[] = {"一目了然", "香烟袅袅", "里程碑", "干干净净", "𠀀中文𠀁", "后面的皇后"};
    for (const char* text : texts) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(ToTraditional(s).size(), s.size()) << text;
        EXPECT_EQ(ToSimplified(ToTraditional(s)).size(), s.size()) << text;
    }
}

} // namespace
