// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's data as the build stages it: the stroke order of a character, its parts, the
// example sentences of a word and how common a word is, read the way the lookup reads them.
#include "CharacterParts.h"
#include "Sentences.h"
#include "StrokeData.h"
#include "StrokeSource.h"
#include "WordFrequency.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Stage = QStringLiteral(LINGTIDE_STAGE_DIR "/");

TEST(LearnerStrokes, XueHasItsEightStrokesInWritingOrder) {
    const StrokeData data(StrokeData::PathIn(Stage));
    ASSERT_TRUE(data.IsAvailable());
    const std::optional<CharacterStrokes> xue = data.Of(QStringLiteral("学"));
    ASSERT_TRUE(xue);
    EXPECT_EQ(xue->Count(), 8);
    ASSERT_EQ(xue->Medians.size(), 8);
    // In the order of the source: each stroke's median starts where the source's does.
    const QJsonArray medians =
        StrokeSourceLineOf(QStringLiteral("学")).value(QLatin1String("medians")).toArray();
    ASSERT_EQ(medians.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const QJsonArray first = medians[i].toArray().first().toArray();
        EXPECT_EQ(xue->Medians[i].first(), QPointF(first[0].toDouble(), first[1].toDouble()))
            << "stroke " << i;
        EXPECT_EQ(xue->Medians[i].size(), medians[i].toArray().size());
    }
    // 子, its radical, is written last.
    EXPECT_EQ(xue->RadicalStrokes, (QList<int>{5, 6, 7}));
}

TEST(LearnerStrokes, CharactersWithoutDataHaveNone) {
    const StrokeData data(StrokeData::PathIn(Stage));
    EXPECT_FALSE(data.Of(QStringLiteral("a")));
    EXPECT_FALSE(data.Of(QStringLiteral("学习"))); // one character at a time
    EXPECT_FALSE(StrokeData(QStringLiteral("/nonexistent/strokes.bin")).IsAvailable());
}

TEST(LearnerParts, HaoIsWomanAndChildWithWomanAsRadical) {
    const CharacterPartsTable table(CharacterPartsTable::PathIn(Stage));
    const std::optional<CharacterParts> hao = table.Of(QStringLiteral("好"));
    ASSERT_TRUE(hao);
    EXPECT_EQ(hao->Components, (QStringList{QStringLiteral("女"), QStringLiteral("子")}));
    EXPECT_EQ(hao->Radical, QStringLiteral("女"));
    EXPECT_FALSE(hao->Hint.isEmpty());
    // A pictophonetic character names the parts for meaning and sound.
    const std::optional<CharacterParts> yin = table.Of(QStringLiteral("银"));
    ASSERT_TRUE(yin);
    EXPECT_EQ(yin->Semantic, QStringLiteral("钅"));
    EXPECT_EQ(yin->Phonetic, QStringLiteral("艮"));
    EXPECT_FALSE(table.Of(QStringLiteral("x")));
}

TEST(LearnerSentences, YinhangHasAtMostFiveAttributedSentencesShortestFirst) {
    SentenceIndex index(SentenceIndex::PathIn(Stage));
    const QList<ExampleSentence> sentences = index.For(QStringLiteral("银行"));
    ASSERT_FALSE(sentences.isEmpty());
    EXPECT_LE(sentences.size(), 5);
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const ExampleSentence& s = sentences[i];
        EXPECT_TRUE(s.Simplified.contains(QStringLiteral("银行"))) << s.Simplified.toStdString();
        EXPECT_FALSE(s.English.isEmpty());
        EXPECT_TRUE(s.Attribution.contains(QLatin1String("tatoeba.org #")));
        if (i > 0) {
            EXPECT_LE(sentences[i - 1].Simplified.size(), s.Simplified.size());
        }
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_NE(sentences[j].Simplified, s.Simplified) << "a sentence twice";
    }
    EXPECT_EQ(index.First(QStringLiteral("银行"))->Simplified, sentences.first().Simplified);
    // The bar's tip: the first sentence in the bar's script, its translation and authors.
    const QString pattern = QStringLiteral("Example: %s — %s");
    const QString tip = ExampleTip(index, QStringLiteral("銀行"), true, pattern);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Example: "))) << tip.toStdString();
    EXPECT_TRUE(tip.section(u'\n', 0, 0).contains(QStringLiteral("銀行")));
    EXPECT_TRUE(tip.contains(QStringLiteral(" — ") + sentences.first().English));
    EXPECT_EQ(tip.section(u'\n', 1), sentences.first().Attribution);
    EXPECT_TRUE(ExampleTip(index, QStringLiteral("饕餮"), false, pattern).isEmpty());
    EXPECT_TRUE(index.For(QStringLiteral("没有这个词的句子")).isEmpty());
    EXPECT_TRUE(index.For(QString()).isEmpty());
}

TEST(LearnerFrequency, RanksFallIntoBandsALearnerReads) {
    const WordFrequency frequency(WordFrequency::PathIn(Stage));
    ASSERT_TRUE(frequency.IsAvailable());
    EXPECT_EQ(frequency.RankOf(QStringLiteral("学习")), 583);
    EXPECT_EQ(FrequencyBandOf(frequency.RankOf(QStringLiteral("学习"))), 1000);
    EXPECT_EQ(FrequencyBandOf(frequency.RankOf(QStringLiteral("银行"))), 2000);
    // 饕餮 (a mythical glutton) is not among the 50,000 most common words.
    EXPECT_EQ(frequency.RankOf(QStringLiteral("饕餮")), 0);
    EXPECT_EQ(FrequencyBandOf(frequency.RankOf(QStringLiteral("饕餮"))), 0);
    const struct {
        int Rank, Band;
    } bands[] = {{1, 1000},      {1000, 1000}, {1001, 2000}, {4999, 5000},
                 {50000, 50000}, {50001, 0},   {0, 0}};
    for (const auto& b : bands)
        EXPECT_EQ(FrequencyBandOf(b.Rank), b.Band) << b.Rank;
}

// Each data set's licence and credit line beside it; the Arphic licence unchanged, and the
// converted stroke form with its notice of the change.
TEST(LearnerLicences, EveryDataSetShipsItsLicenceAndCredit) {
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray arphic = bytes(Stage + QStringLiteral("dict/strokes/ARPHICPL.TXT"));
    ASSERT_FALSE(arphic.isEmpty());
    EXPECT_EQ(arphic, bytes(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/strokes/ARPHICPL.TXT")));
    const QByteArray notice = bytes(Stage + QStringLiteral("dict/strokes/NOTICE"));
    EXPECT_TRUE(notice.contains("Changed on ")) << notice.constData();
    EXPECT_TRUE(notice.contains("ARPHICPL.TXT"));
    for (const char* file : {"dict/strokes/LGPL", "dict/strokes/COPYING.makemeahanzi",
                             "dict/frequency/COPYING.jieba", "dict/sentences/SOURCES.md"})
        EXPECT_FALSE(bytes(Stage + QLatin1String(file)).isEmpty()) << file;
    const QString credits =
        QString::fromUtf8(bytes(Stage + QStringLiteral("dict/strokes/CREDIT")) +
                          bytes(Stage + QStringLiteral("dict/sentences/CREDIT")) +
                          bytes(Stage + QStringLiteral("dict/frequency/CREDIT")));
    for (const char* name : {"Arphic Public License", "LGPL", "Tatoeba (https://tatoeba.org)",
                             "CC BY 2.0 FR", "jieba", "Expat"})
        EXPECT_TRUE(credits.contains(QLatin1String(name))) << name;
    // The package's copyright file names them where they are installed.
    const QString copyright = QString::fromUtf8(bytes(Stage + QStringLiteral("copyright")));
    for (const char* files : {"Files: dict/strokes/strokes.bin", "Files: dict/strokes/parts.tsv",
                              "Files: dict/sentences/*", "Files: dict/frequency/*"})
        EXPECT_TRUE(copyright.contains(QLatin1String(files))) << files;
}

} // namespace
