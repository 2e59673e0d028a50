// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke panel's drawing and writing, on the shipped 学: drawn from the program's compact
// form it matches the test's own drawing of the source outlines; a frame shows exactly the
// strokes written; the writing goes stroke by stroke in order.
#include "StrokePanel.h"
#include "StrokeDrawing.h"
#include "StrokeSource.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int Side = 256;

// The test's own reading of an SVG outline ("M x y Q x y x y … Z"), in pixels of the square.
QPainterPath ReferencePath(const QString& svg) {
    const QStringList t = svg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto at = [&](qsizetype i) {
        return QPointF(t[i].toDouble() * Side / 1024, (900 - t[i + 1].toDouble()) * Side / 1024);
    };
    QPainterPath path;
    for (qsizetype i = 0; i < t.size();) {
        const QString op = t[i++];
        if (op == QLatin1String("M"))
            path.moveTo(at(i)), i += 2;
        else if (op == QLatin1String("L"))
            path.lineTo(at(i)), i += 2;
        else if (op == QLatin1String("Q"))
            path.quadTo(at(i), at(i + 2)), i += 4;
        else if (op == QLatin1String("C"))
            path.cubicTo(at(i), at(i + 2), at(i + 4)), i += 6;
        else
            path.closeSubpath();
    }
    return path;
}

QImage Blank() {
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The source strokes from..to (exclusive) filled black.
QImage Reference(const QJsonArray& strokes, int from, int to) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = from; i < to; ++i)
        painter.fillPath(ReferencePath(strokes[i].toString()), Qt::black);
    return image;
}

QImage Drawn(const CharacterStrokes& strokes, StrokeFrame frame, const StrokeColours& colours) {
    QImage image = Blank();
    QPainter painter(&image);
    PaintStrokes(painter, strokes, QRectF(0, 0, Side, Side), frame, colours);
    return image;
}

bool Dark(QRgb p) {
    return qGray(p) < 128;
}

// Of the pixels inside the mask (dark in it), the share that is dark in the image.
double DarkShareWithin(const QImage& image, const QImage& mask, const QImage& except = QImage()) {
    int inside = 0, dark = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            if (!Dark(mask.pixel(x, y)) || (!except.isNull() && Dark(except.pixel(x, y))))
                continue;
            ++inside;
            dark += Dark(image.pixel(x, y));
        }
    return inside ? double(dark) / inside : 0;
}

class StrokePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const StrokeData data(StrokeData::PathIn(QStringLiteral(LINGTIDE_STAGE_DIR "/")));
        std::optional<CharacterStrokes> found = data.Of(QStringLiteral("学"));
        ASSERT_TRUE(found) << "the build stages the stroke data";
        xue = *found;
        source = StrokeSourceLineOf(QStringLiteral("学")).value(QLatin1String("strokes")).toArray();
        ASSERT_EQ(source.size(), 8);
    }
    CharacterStrokes xue;
    QJsonArray source;
};

TEST_F(StrokePanelTest, TheWholeCharacterMatchesADrawingOfItsSourceOutlines) {
    const QImage drawn = Drawn(xue, {8, 0}, {Qt::white, Qt::black, Qt::black});
    const QImage reference = Reference(source, 0, 8);
    int both = 0, either = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const bool a = Dark(drawn.pixel(x, y)), b = Dark(reference.pixel(x, y));
            both += a && b;
            either += a || b;
        }
    ASSERT_GT(either, Side * Side / 20) << "something is drawn";
    EXPECT_GE(double(both) / either, 0.95);
}

TEST_F(StrokePanelTest, TheFrameAfterTheThirdStrokeShowsExactlyThreeStrokes) {
    StrokePanel panel;
    panel.SetCharacter(QStringLiteral("学"), xue);
    EXPECT_EQ(panel.StrokeCount(), 8);
    panel.ShowFrame({0, 0});
    for (int i = 0; i < 3; ++i)
        panel.Step();
    ASSERT_EQ(panel.Frame(), (StrokeFrame{3, 0}));
    // The guide of the strokes still to come is pale: it does not count as ink.
    const QImage drawn = Drawn(xue, panel.Frame(), StrokeColours());
    const QImage written = Reference(source, 0, 3);
    for (int i = 0; i < 8; ++i) {
        const double share = DarkShareWithin(drawn, Reference(source, i, i + 1), written);
        if (i < 3)
            EXPECT_GE(DarkShareWithin(drawn, Reference(source, i, i + 1)), 0.9) << "stroke " << i;
        else
            EXPECT_LE(share, 0.02) << "stroke " << i << " is not written yet";
    }
    // Past the last stroke a step starts again with the first.
    panel.ShowFrame({8, 0});
    panel.Step();
    EXPECT_EQ(panel.Frame(), (StrokeFrame{1, 0}));
}

TEST_F(StrokePanelTest, ReplayWritesTheStrokesOneAfterAnotherInOrder) {
    StrokePanel panel;
    panel.SetCharacter(QStringLiteral("学"), xue);
    QList<int> done;
    QObject::connect(&panel, &StrokePanel::FrameChanged, &panel,
                     [&] { done.append(panel.Frame().Done); });
    QSignalSpy finished(&panel, &StrokePanel::Finished);
    panel.Replay();
    EXPECT_TRUE(panel.IsWriting());
    ASSERT_TRUE(finished.wait(8 * StrokePanel::StrokeMs + 3000));
    EXPECT_EQ(panel.Frame().Done, 8);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    for (int stroke = 0; stroke < 8; ++stroke)
        EXPECT_TRUE(done.contains(stroke)) << "stroke " << stroke << " is written on its own";
    // Without data, the panel says so and writes nothing.
    panel.SetNoStrokesText(QStringLiteral("No stroke order is known for %1."));
    panel.SetCharacter(QStringLiteral("a"), std::nullopt);
    panel.Replay();
    EXPECT_FALSE(panel.IsWriting());
    EXPECT_FALSE(panel.toolTip().isEmpty());
}

} // namespace
