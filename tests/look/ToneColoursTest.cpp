// SPDX-License-Identifier: GPL-3.0-or-later
// Tone colours: each scheme readable on each skin, the contrast rule, and what is drawn.
#include "ToneColours.h"
#include "Skins.h"
#include "ToneText.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class CurrentScheme : public ::testing::Test {
protected:
    void TearDown() override { SetCurrentToneScheme(ToneScheme::RedGreenBluePurple); }
};

TEST(ContrastRatio, FollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::blue), ContrastRatio(Qt::blue, Qt::red));
}

// Every colour of every scheme keeps 4.5:1 on the window colour of each skin (the bar, the
// challenge) and on white (lists, tables, text boxes); the figures are printed for the record.
TEST(ToneSchemes, EveryColourIsReadableOnEverySkinAndOnWhite) {
    const char* skins[] = {"silver", "blue", "green", "white"};
    for (int s = 0; s < ToneSchemeCount - 1; ++s) {
        for (int b = 0; b < 4; ++b) {
            const QColor background = b < SkinCount ? SkinWindowColour(b) : QColor(Qt::white);
            std::printf("scheme %d on %-6s:", s, skins[b]);
            for (int tone = 1; tone <= 5; ++tone) {
                const QColor colour = SchemeToneColour(ToneScheme(s), tone);
                const double ratio = ContrastRatio(colour, background);
                std::printf(" %s %.2f", qPrintable(colour.name()), ratio);
                EXPECT_GE(ratio, MinimumToneContrast) << "scheme " << s << " tone " << tone;
                EXPECT_EQ(ToneColourOn(ToneScheme(s), tone, background, Qt::black), colour);
            }
            std::printf("\n");
        }
    }
}

TEST(ToneSchemes, TheRuleFallsBackToTheTextColour) {
    const QColor text(Qt::white);
    const QColor dark(0x20, 0x20, 0x30);
    // Blue on a dark background is too faint: the text colour instead.
    EXPECT_EQ(ToneColourOn(ToneScheme::RedGreenBluePurple, 3, dark, text), text);
    EXPECT_EQ(ToneColourOn(ToneScheme::None, 1, Qt::white, Qt::black), QColor(Qt::black));
    EXPECT_EQ(ToneColourOn(ToneScheme::RedGreenBluePurple, 0, Qt::white, Qt::black),
              QColor(Qt::black));
    const QColor schemes[][2] = {
        {SchemeToneColour(ToneScheme::RedGreenBluePurple, 1), QColor(0xA8, 0, 0)},
        {SchemeToneColour(ToneScheme::BlueGreenOrangeRed, 1), QColor(0, 0, 0xFF)},
        {SchemeToneColour(ToneScheme::RedOrangeGreenBlue, 2), QColor(0x8A, 0x3A, 0)},
    };
    for (const auto& c : schemes)
        EXPECT_EQ(c[0], c[1]);
    EXPECT_EQ(ToneSchemeOf(7), ToneScheme::RedGreenBluePurple);
}

TEST_F(CurrentScheme, LabelRunsFollowTheSchemeAndNoneIsPlain) {
    ToneLabel label;
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, SkinWindowColour(1));
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.SetTonedText(QStringLiteral("māma"), {1, 1, 5, 5});
    const QList<ToneRun> coloured = {
        {QStringLiteral("mā"), SchemeToneColour(ToneScheme::RedGreenBluePurple, 1)},
        {QStringLiteral("ma"), SchemeToneColour(ToneScheme::RedGreenBluePurple, 5)}};
    EXPECT_EQ(label.Runs(), coloured);
    EXPECT_EQ(label.text(), QStringLiteral("māma")); // the text itself stays plain
    SetCurrentToneScheme(ToneScheme::None);
    const QList<ToneRun> plain = {{QStringLiteral("māma"), QColor(Qt::black)}};
    EXPECT_EQ(label.Runs(), plain);
    // Tones that do not fit a later text are dropped.
    SetCurrentToneScheme(ToneScheme::RedGreenBluePurple);
    label.setText(QStringLiteral("other"));
    const QList<ToneRun> other = {{QStringLiteral("other"), QColor(Qt::black)}};
    EXPECT_EQ(label.Runs(), other);
    label.resize(200, 40);
    label.grab(); // paints without tones as an ordinary label
}

// The challenge's question keeps a selectable rich text: coloured spans, the rest escaped.
TEST_F(CurrentScheme, RichTextColoursTheCharactersAndEscapesTheRest) {
    EXPECT_EQ(ToneRichText(QStringLiteral("妈妈<"), {1, 5, 0}, Qt::white, Qt::black),
              QStringLiteral("<span style=\"color:#a80000\">妈</span>"
                             "<span style=\"color:#505050\">妈</span>&lt;"));
    SetCurrentToneScheme(ToneScheme::None);
    EXPECT_EQ(ToneRichText(QStringLiteral("妈妈"), {1, 5}, Qt::white, Qt::black),
              QStringLiteral("妈妈"));
}

TEST_F(CurrentScheme, RunsKeepASurrogatePairWhole) {
    const QString text = QStringLiteral("𠮷野");
    const QList<ToneRun> runs = ToneRuns(text, {2, 2, 3}, Qt::white, Qt::black);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].Text, QStringLiteral("𠮷"));
}

} // namespace
