// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the conversion window's decisions: the direction, the conversion, what Speak reads.
#include "ScriptConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptConversion, DirectionStartsSimplifiedAndExchangesBothLabels) {
    const QString simplified = QStringLiteral("Simplified"), traditional = QStringLiteral("Trad");
    ConversionDirection direction;
    EXPECT_TRUE(direction.ToTraditional());
    EXPECT_EQ(direction.SourceLabel(simplified, traditional), simplified);
    EXPECT_EQ(direction.TargetLabel(simplified, traditional), traditional);
    direction.Exchange();
    EXPECT_FALSE(direction.ToTraditional());
    EXPECT_EQ(direction.SourceLabel(simplified, traditional), traditional);
    EXPECT_EQ(direction.TargetLabel(simplified, traditional), simplified);
    // Equal names (a language file that gives both the same text) do not confuse it.
    direction.Exchange();
    EXPECT_TRUE(direction.ToTraditional());
    EXPECT_EQ(direction.SourceLabel(simplified, simplified), simplified);
}

TEST(ScriptConversion, ConvertsCharacterForCharacterAndSpeaksTheSimplifiedSide) {
    EXPECT_EQ(ConvertScript(QStringLiteral("汉语 abc"), true), QStringLiteral("漢語 abc"));
    EXPECT_EQ(ConvertScript(QStringLiteral("漢語"), false), QStringLiteral("汉语"));

    const QString source = QStringLiteral("汉语"), result = QStringLiteral("漢語");
    EXPECT_EQ(SimplifiedSpeechText(true, source, result), source);
    EXPECT_EQ(SimplifiedSpeechText(false, result, source), source);
    // A box with at most one empty line has nothing to say.
    for (const QString& empty : {QString(), QStringLiteral("\n")})
        EXPECT_EQ(SimplifiedSpeechText(true, empty, result), std::nullopt);
    EXPECT_EQ(SimplifiedSpeechText(true, QStringLiteral("\n\n"), result), QStringLiteral("\n\n"));
}

} // namespace
