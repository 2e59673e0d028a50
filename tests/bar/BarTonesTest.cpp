// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's word and pinyin in the colours of their tones, under each scheme.
#include "BarWindowFixture.h"
#include "Skins.h"
#include "ToneColours.h"
#include "ToneText.h"

#include <gtest/gtest.h>

namespace {

// Shows a word in the bar and reads back the coloured runs of its labels, so the tests compare
// text and colour without looking at pixels.
class BarTonesTest : public BarWindowTest {
protected:
    // The current scheme is not part of the fixture and outlasts a test, so it is set back for
    // those that follow.
    void TearDown() override { SetCurrentToneScheme(ToneScheme::RedGreenBluePurple); }
    QList<ToneRun> Runs(const char* label) { return Find<ToneLabel>(label)->Runs(); }
    // Calls the timer's handler directly after the jump, so the labels are filled at once and no
    // test waits for a tick.
    void Show(int index) {
        BarWindow& bar = Bar();
        bar.Core().Play().JumpTo(index);
        bar.Core().Play().Timer1Timer();
    }
};

QColor Tone(ToneScheme scheme, int tone) {
    return SchemeToneColour(scheme, tone);
}

TEST_F(BarTonesTest, WordAndPinyinTakeTheirTonesColoursAndNoneIsPlain) {
    VocabularyStore store(folder_.DataFolder(), TestProgramFolder::Key());
    ASSERT_TRUE(store
                    .SaveEntryTable(store.PathOf(QStringLiteral("Small")),
                                    {{{}, QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), {}, {}},
                                     {{}, QStringLiteral("妈妈"), QStringLiteral("mā ma"), {}, {}}})
                    .Ok);
    for (const ToneScheme scheme : {ToneScheme::RedGreenBluePurple, ToneScheme::BlueGreenOrangeRed,
                                    ToneScheme::RedOrangeGreenBlue}) {
        SetCurrentToneScheme(scheme);
        Show(0);
        // Both syllables have the third tone, so neighbours of one colour form a single run and
        // not two. The pinyin is shown without its space.
        const QList<ToneRun> third = {{QStringLiteral("你好"), Tone(scheme, 3)}};
        EXPECT_EQ(Runs("l_Word"), third);
        const QList<ToneRun> thirdPinyin = {{QStringLiteral("nǐhǎo"), Tone(scheme, 3)}};
        EXPECT_EQ(Runs("l_Yb"), thirdPinyin);
        Show(1); // the second 妈 is neutral
        // "mā ma" has tones 1 and 5, 5 being the neutral one, so the same character twice gives
        // two runs.
        const QList<ToneRun> mama = {{QStringLiteral("妈"), Tone(scheme, 1)},
                                     {QStringLiteral("妈"), Tone(scheme, 5)}};
        EXPECT_EQ(Runs("l_Word"), mama);
        const QList<ToneRun> mamaPinyin = {{QStringLiteral("mā"), Tone(scheme, 1)},
                                           {QStringLiteral("ma"), Tone(scheme, 5)}};
        EXPECT_EQ(Runs("l_Yb"), mamaPinyin);
    }
    // Every one of them readable on the bar's skin.
    for (const ToneRun& run : Runs("l_Yb"))
        EXPECT_GE(ContrastRatio(run.Colour, SkinWindowColour(CurrentSkin())), MinimumToneContrast);

    SetCurrentToneScheme(ToneScheme::None);
    Show(1);
    // Without a scheme the word is one run in the label's own text colour, even though its tones
    // differ.
    const QColor text = Find<ToneLabel>("l_Word")->palette().color(QPalette::WindowText);
    const QList<ToneRun> plain = {{QStringLiteral("妈妈"), text}};
    EXPECT_EQ(Runs("l_Word"), plain);
    Bar().grab(); // and the bar paints either way
}

} // namespace
