// DrawImages: draws every picture of the installation (logo, bar strip, icons, lookup animations,
// challenge and source icons) into the folder given on the command line. Run by render.sh.
#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The tide palette: night sea at the top, foam at the bottom, a vermilion seal for the characters.
const QColor Night(0x0B, 0x2F, 0x4E);
const QColor Deep(0x0F, 0x5C, 0x87);
const QColor Sea(0x1A, 0x8D, 0xB3);
const QColor Teal(0x1F, 0xA7, 0xC7);
const QColor Aqua(0x6F, 0xD6, 0xE3);
const QColor Foam(0xF2, 0xFB, 0xFE);
const QColor Vermilion(0xD9, 0x45, 0x2E);
const QColor Moon(0xFF, 0xF1, 0xD2);

const QString ChineseFamily = QStringLiteral("WenQuanYi Zen Hei");
const QString LatinFamily = QStringLiteral("DejaVu Sans");

constexpr double Pi = 3.14159265358979323846;

// Set once by main before the first picture is written. Save and SaveGif put the slash between
// folder and name themselves.
QString OutputFolder;

// A new QImage holds uninitialised memory, so the fill is what makes the unpainted parts
// transparent. Premultiplied alpha is a format QPainter blends quickly.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Render hints belong to the painter, not to the image, so each drawing function calls this on its
// own new painter.
void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Takes the colour by value, so the palette constant passed in stays as it is. Alpha runs from 0,
// invisible, to 255, opaque.
QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The area below a sine wave: from x0 to x1, down to bottom.
QPainterPath WaveBand(double x0, double x1, double bottom, double baseY, double amplitude,
                      double wavelength, double phase) {
    // The outline goes from the bottom left corner up to the curve, along it, and down to the
    // bottom right. As y grows downwards, a larger baseY means lower water. A larger phase moves
    // the crests to the left.
    QPainterPath path;
    // About 400 samples across the width, but no finer than a quarter pixel: the 393 pixel logo
    // gets steps of 0.98, while a 16 pixel width would give 0.04 and is held at 0.25.
    const double step = std::max(0.25, (x1 - x0) / 400.0);
    path.moveTo(x0, bottom);
    // Going up to one step past x1 makes the curve reach the right edge even when rounding in the
    // repeated additions would end it just short.
    for (double x = x0; x <= x1 + step; x += step)
        path.lineTo(x, baseY + amplitude * std::sin(2 * Pi * x / wavelength + phase));
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

// Sizes are in pixels, not points, so the pictures do not depend on the screen's resolution.
// Fractions are rounded: 48 * 0.48 = 23.04 gives 23. Without hinting the glyphs keep their true
// outlines instead of being fitted to the pixel grid.
QFont Font(const QString& family, double pixelSize, int weight = QFont::Normal) {
    QFont font(family);
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Leaves its font and pen set on the painter, so whatever is drawn next uses them until they are
// set again.
void DrawCentredText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                     QColor colour) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Reports a failure and returns false rather than ending the program, so main can go on with the
// other pictures.
bool Save(const QImage& image, const QString& name) {
    const QString path = OutputFolder + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Product logo, splash picture and about banner. The splash shows only its left 384 pixels.
QImage DrawLogo() {
    QImage image = Canvas(393, 233);
    QPainter p(&image);
    Prepare(p);

    QLinearGradient sky(0, 0, 0, 233);
    sky.setColorAt(0.0, Night);
    sky.setColorAt(0.55, Deep);
    sky.setColorAt(1.0, Sea);
    // Everything from here on is painted back to front; a later shape covers an earlier one, so
    // the order of the blocks matters.
    p.fillRect(image.rect(), sky);

    // Moon with a soft halo, upper right.
    const QPointF moon(344, 42);
    QRadialGradient halo(moon, 46);
    // Both stops have the same colour and differ only in alpha, so the glow fades without changing
    // hue. It reaches zero at radius 46, the radius of the circle drawn, so no rim shows.
    halo.setColorAt(0.0, WithAlpha(Moon, 90));
    halo.setColorAt(1.0, WithAlpha(Moon, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(moon, 46, 46);
    p.setBrush(Moon);
    p.drawEllipse(moon, 15, 15);

    // Three swells rolling in, the front one breaking into foam.
    p.setBrush(WithAlpha(Teal, 150));
    // The base lines go down from 166 to 183 to 203, so each nearer swell leaves a strip of the
    // one behind visible. Different wavelengths and phases keep the crests from lining up.
    p.drawPath(WaveBand(0, 393, 233, 166, 7, 150, 0.4));
    p.setBrush(WithAlpha(Aqua, 190));
    p.drawPath(WaveBand(0, 393, 233, 183, 8, 112, 1.9));
    p.setBrush(Foam);
    p.drawPath(WaveBand(0, 393, 233, 203, 5.5, 86, 3.1));

    // Seal with the character for tide.
    const QRectF seal(30, 44, 72, 72);
    // The shadow is the seal's own shape moved 2 right and 3 down. It is drawn first, so only its
    // right and lower edges remain visible.
    p.setBrush(WithAlpha(Night, 110));
    p.drawRoundedRect(seal.translated(2, 3), 12, 12);
    QLinearGradient red(seal.topLeft(), seal.bottomRight());
    red.setColorAt(0, Vermilion.lighter(112));
    red.setColorAt(1, Vermilion.darker(115));
    p.setBrush(red);
    p.drawRoundedRect(seal, 12, 12);
    // Raising only the top edge by 2 lifts the centre of the box by 1, from y 80 to 79.
    DrawCentredText(p, seal.adjusted(0, -2, 0, 0), QStringLiteral("潮"), Font(ChineseFamily, 54),
                    Foam);

    // Word mark, motto in characters and its pinyin.
    p.setFont(Font(LatinFamily, 44, QFont::Bold));
    p.setPen(Foam);
    // Given a point, drawText starts at the left end of the text's baseline, not at its top
    // corner. The three lines begin at x 118 to 121, clear of the seal, which ends at 102.
    p.drawText(QPointF(118, 86), QStringLiteral("Lingtide"));
    p.setFont(Font(ChineseFamily, 19));
    p.setPen(WithAlpha(Aqua, 255).lighter(120));
    p.drawText(QPointF(120, 113), QStringLiteral("词汇如潮 · 日积月累"));
    p.setFont(Font(LatinFamily, 11));
    p.setPen(WithAlpha(Aqua, 230));
    p.drawText(QPointF(121, 131), QStringLiteral("cíhuì rú cháo · rì jī yuè lěi"));
    return image;
}

// Background strip of the word bar: light, so that black and blue label text stays readable.
QImage DrawBar() {
    QImage image = Canvas(289, 25);
    QPainter p(&image);
    Prepare(p);
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, QColor(0xF6, 0xFC, 0xFE));
    g.setColorAt(1, QColor(0xD4, 0xEE, 0xF8));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(Aqua, 110));
    p.drawPath(WaveBand(0, 289, 25, 20.5, 1.5, 38, 0.6));
    p.setBrush(WithAlpha(Teal, 120));
    p.drawPath(WaveBand(0, 289, 25, 23, 1.1, 26, 2.2));
    p.setPen(QPen(WithAlpha(Qt::white, 200), 1));
    // A pen one pixel wide centred on y 0.5 covers exactly the top pixel row. At y 0 antialiasing
    // would put half of it outside the image and leave the row half covered.
    p.drawLine(QPointF(0, 0.5), QPointF(289, 0.5));
    return image;
}

// Program icon: the character for tide above the sea; the smaller the icon, the less sea.
QImage DrawIcon(int size) {
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    // All measures below are fractions of the size, so one drawing serves every icon. The margin
    // is 8.96 pixels at 256 and 0.96 at 32.
    const double s = size;
    const double margin = size >= 48 ? s * 0.035 : s * 0.03;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    const double radius = s * 0.2;

    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);
    QLinearGradient g(0, tile.top(), 0, tile.bottom());
    g.setColorAt(0, Teal);
    g.setColorAt(0.6, Deep);
    g.setColorAt(1, Night);
    p.fillPath(shape, g);
    // The waves are drawn across the full square, so this clip is what keeps them out of the
    // margin and the transparent rounded corners.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);

    // Of the sizes main asks for, 48, 64 and 256 come here, 32 takes the middle layout and 16 the
    // last one.
    if (size >= 48) {
        DrawCentredText(p, QRectF(0, s * 0.05, s, s * 0.62), QStringLiteral("潮"),
                        Font(ChineseFamily, s * 0.48), Foam);
        p.setBrush(WithAlpha(Aqua, 230));
        p.drawPath(WaveBand(0, s, s, s * 0.70, s * 0.04, s * 0.48, 0.5));
        p.setBrush(Foam);
        p.drawPath(WaveBand(0, s, s, s * 0.80, s * 0.035, s * 0.38, 2.6));
    } else if (size >= 32) {
        // Room for the character and one line of foam.
        DrawCentredText(p, QRectF(0, 0, s, s * 0.78), QStringLiteral("潮"),
                        Font(ChineseFamily, s * 0.6), Foam);
        p.setBrush(Aqua);
        p.drawPath(WaveBand(0, s, s, s * 0.82, s * 0.05, s * 0.5, 0.4));
    } else {
        // The tray size: the character alone, as large as the tile allows.
        DrawCentredText(p, QRectF(0, 0, s, s), QStringLiteral("潮"), Font(ChineseFamily, s * 0.8),
                        Foam);
    }
    return image;
}

// A drop of sea in a glass ball: the water sloshes while the lookup runs and rests when idle.
QImage DrawBall(double phase, double amplitude, double level) {
    // A larger level means less water, because y grows downwards. The two layers get the phase
    // with opposite signs, so as it rises the back one runs right and the front one left, which
    // looks like sloshing.
    QImage image = Canvas(23, 23);
    QPainter p(&image);
    Prepare(p);
    const QPointF centre(11.5, 11.5);
    QPainterPath ball;
    ball.addEllipse(centre, 9.6, 9.6);
    p.fillPath(ball, WithAlpha(Foam, 255));
    // The clip must hold for the water only. The rim's pen is centred on the ball's edge, so with
    // the clip still active its outer half would be cut off; restore() lifts the clip before the
    // rim is drawn.
    p.save();
    p.setClipPath(ball);
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(Aqua, 220));
    p.drawPath(WaveBand(0, 23, 23, level - 0.8, amplitude, 15, -phase + 1.2));
    p.setBrush(Teal);
    p.drawPath(WaveBand(0, 23, 23, level + 0.8, amplitude, 13, phase));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Deep, 1.6));
    p.drawEllipse(centre, 9.6, 9.6);
    return image;
}

// The flag picks both the colours and the sign: green with a tick when true, red with a cross when
// false.
QImage DrawMark(bool right) {
    QImage image = Canvas(32, 32);
    QPainter p(&image);
    Prepare(p);
    const QColor top = right ? QColor(0x3C, 0xC0, 0x6C) : QColor(0xF0, 0x60, 0x5D);
    const QColor bottom = right ? QColor(0x1B, 0x8A, 0x45) : QColor(0xC2, 0x2E, 0x2A);
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    p.setBrush(WithAlpha(Qt::white, 40));
    // A faint gloss on the upper part. The ellipse lies wholly inside the disc, so it needs no
    // clip.
    p.drawEllipse(QPointF(16, 11), 10.5, 7);
    QPen pen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (right) {
        QPainterPath tick;
        tick.moveTo(9.5, 16.8);
        tick.lineTo(14, 21.3);
        tick.lineTo(22.8, 11.6);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    }
    return image;
}

// The three lookup sources: a dictionary book, a search glass, two speech bubbles.
QImage DrawSource(int which) {
    // 1 draws the book and 2 the glass; any other number draws the speech bubbles.
    QImage image = Canvas(16, 16);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    if (which == 1) {
        QPainterPath cover;
        cover.moveTo(0.8, 4);
        cover.lineTo(8, 5.6);
        cover.lineTo(15.2, 4);
        cover.lineTo(15.2, 13.6);
        cover.lineTo(8, 15.2);
        cover.lineTo(0.8, 13.6);
        cover.closeSubpath();
        p.fillPath(cover, QColor(0x1F, 0x4F, 0xA3));
        // Two closed shapes in one path. The gap between x 7.5 and 8.5 lets the cover show through
        // as the spine.
        QPainterPath pages;
        pages.moveTo(1.8, 2.6);
        pages.lineTo(7.5, 4.2);
        pages.lineTo(7.5, 13.6);
        pages.lineTo(1.8, 12.2);
        pages.closeSubpath();
        pages.moveTo(8.5, 4.2);
        pages.lineTo(14.2, 2.6);
        pages.lineTo(14.2, 12.2);
        pages.lineTo(8.5, 13.6);
        pages.closeSubpath();
        p.fillPath(pages, Foam);
        p.setPen(QPen(QColor(0x6A, 0x9B, 0xE0), 1.0));
        // The text lines slope like the pages: the left ones fall towards the spine and the right
        // ones rise away from it.
        for (double y : {6.4, 8.6, 10.8}) {
            p.drawLine(QPointF(3, y - 1.0), QPointF(6.5, y));
            p.drawLine(QPointF(9.5, y), QPointF(12.4, y - 0.8));
        }
        // Without this the ribbon would get the blue outline of the text lines.
        p.setPen(Qt::NoPen);
        p.setBrush(Vermilion);
        QPainterPath ribbon;
        ribbon.moveTo(11.6, 3.3);
        ribbon.lineTo(13.2, 2.9);
        ribbon.lineTo(13.2, 7.4);
        ribbon.lineTo(12.4, 6.6);
        ribbon.lineTo(11.6, 7.6);
        ribbon.closeSubpath();
        p.drawPath(ribbon);
    } else if (which == 2) {
        p.setPen(QPen(Teal.darker(130), 2));
        p.setBrush(WithAlpha(Foam, 235));
        p.drawEllipse(QPointF(6.6, 6.6), 4.4, 4.4);
        p.setPen(QPen(Deep, 2.8, Qt::SolidLine, Qt::RoundCap));
        // The handle starts about 5.1 from the centre of the glass, inside the ring's outer edge
        // at 5.4, so the two join without a gap.
        p.drawLine(QPointF(10.2, 10.2), QPointF(13.8, 13.8));
    } else {
        // Rounded box and tail share one path; the tail is left open because filling closes it.
        // The front bubble is filled later and covers this one where they overlap.
        QPainterPath back;
        back.addRoundedRect(QRectF(0.8, 0.8, 10, 8), 2, 2);
        back.moveTo(3, 8.5);
        back.lineTo(2.4, 11.2);
        back.lineTo(5.6, 8.5);
        p.fillPath(back, QColor(0xEF, 0x8A, 0x25));
        QPainterPath front;
        front.addRoundedRect(QRectF(5.2, 5.2, 10, 8), 2, 2);
        front.moveTo(10.8, 13);
        front.lineTo(13.4, 15.4);
        front.lineTo(13, 13);
        p.fillPath(front, Teal.darker(110));
        p.setPen(QPen(Foam, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.6, 8.2), QPointF(12.8, 8.2));
        p.drawLine(QPointF(7.6, 10.5), QPointF(11.4, 10.5));
        p.setPen(QPen(Foam, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3.4), QPointF(7.2, 3.4));
    }
    return image;
}

// Writes the animation and reads it back, so that a broken encoder shows at once.
bool SaveGif(const QList<GifFrame>& frames, const QString& name) {
    const QString path = OutputFolder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(EncodeGif(frames, QColor(0xEE, 0xEE, 0xEE))) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Closing writes out what QFile still buffers. The reader opens the file by its path and could
    // otherwise find it incomplete.
    file.close();
    QImageReader reader(path);
    int count = 0;
    QImage frame;
    // read() fails after the last frame and also on a frame it cannot decode, so either ends the
    // loop. A frame of the wrong size stops the count too: if the third of 12 is wrong, the
    // message says 2 of 12. Pixels and delays are not compared.
    while (reader.read(&frame)) {
        if (frame.size() != frames.front().image.size())
            break;
        ++count;
    }
    if (count != frames.size()) {
        std::fprintf(stderr, "%s reads back as %d of %d frames\n", qPrintable(path), count,
                     int(frames.size()));
        return false;
    }
    return true;
}

} // namespace

// Preview of a skin for the skin chooser (150 x 130): a small window in the skin's colours with
// a title band, a word bar and two buttons. The colours follow the program's skins.
QImage DrawSkinPreview(int which) {
    struct Look {
        QColor Window, Button, Highlight, Dark;
    };
    const Look looks[3] = {
        {QColor(222, 224, 228), QColor(236, 238, 241), QColor(112, 120, 134),
         QColor(150, 154, 162)},
        {QColor(166, 202, 240), QColor(204, 226, 250), QColor(36, 96, 180), QColor(96, 134, 186)},
        {QColor(176, 222, 168), QColor(212, 240, 206), QColor(46, 130, 58), QColor(98, 150, 92)},
    };
    // which must be 1, 2 or 3; the array has no entry for anything else.
    const Look& look = looks[which - 1];
    QImage image = Canvas(150, 130);
    QPainter p(&image);
    Prepare(p);
    p.fillRect(image.rect(), Qt::white);
    // The half-pixel offset puts the one-pixel outline on whole pixels, so it stays sharp under
    // antialiasing. The bar and the buttons below use the same offset.
    const QRectF window(8.5, 8.5, 133, 113);
    p.setPen(QPen(look.Dark, 1));
    p.setBrush(look.Window);
    p.drawRoundedRect(window, 4, 4);
    QLinearGradient title(0, 9, 0, 27);
    title.setColorAt(0, look.Highlight.lighter(130));
    title.setColorAt(1, look.Highlight);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    p.drawRoundedRect(QRectF(9, 9, 132, 18), 3.5, 3.5);
    // Squares off the lower corners of the band, which drawRoundedRect rounded along with the
    // upper ones. The gradient ends in this same colour, so the strip blends in.
    p.fillRect(QRectF(9, 22, 132, 5), look.Highlight);
    p.setBrush(WithAlpha(Qt::white, 230));
    // Placed from the right, with centres at x 124, 115 and 106.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(124 - i * 9, 18), 2.6, 2.6);
    // The word bar.
    p.setPen(QPen(look.Dark, 1));
    p.setBrush(look.Button);
    p.drawRect(QRectF(18.5, 38.5, 113, 40));
    DrawCentredText(p, QRectF(18, 38, 113, 24), QStringLiteral("汉语"),
                    Font(ChineseFamily, 17, QFont::Bold), Qt::black);
    DrawCentredText(p, QRectF(18, 60, 113, 16), QStringLiteral("[hàn yǔ]"), Font(LatinFamily, 10),
                    look.Highlight.darker(120));
    // Two buttons.
    for (int i = 0; i < 2; ++i) {
        // The buttons start at x 40.5 and 78.5 and are 32 wide, which leaves 6 between them.
        const QRectF button(40.5 + i * 38, 92.5, 32, 18);
        QLinearGradient face(0, button.top(), 0, button.bottom());
        face.setColorAt(0, look.Button.lighter(106));
        face.setColorAt(1, look.Button.darker(108));
        p.setPen(QPen(look.Dark, 1));
        p.setBrush(face);
        p.drawRoundedRect(button, 3, 3);
    }
    return image;
}

int main(int argc, char* argv[]) {
    // Must be set before the application object is made, since that is when Qt loads its platform
    // plugin. Drawing text needs a QGuiApplication even when no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is constructed because Qt takes its own options out of argc,
    // leaving the program name and the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawImages OUTPUT_FOLDER\n");
        return 2;
    }
    OutputFolder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(OutputFolder);

    bool ok = Save(DrawLogo(), QStringLiteral("logo.png"));
    // The call stands before "&& ok" so that it runs even after a failure. One run then reports
    // every picture that cannot be written, and a single failure still makes the exit code 1.
    ok = Save(DrawBar(), QStringLiteral("bar.png")) && ok;
    ok = Save(DrawIcon(256), QStringLiteral("lingtide.png")) && ok;
    for (int size : {16, 32, 48, 64})
        ok = Save(DrawIcon(size), QStringLiteral("lingtide-%1.png").arg(size)) && ok;
    ok = Save(DrawMark(true), QStringLiteral("right.png")) && ok;
    ok = Save(DrawMark(false), QStringLiteral("wrong.png")) && ok;
    for (int which = 1; which <= 3; ++which)
        ok = Save(DrawSource(which), QStringLiteral("source%1.png").arg(which)) && ok;
    for (int which = 1; which <= 3; ++which)
        ok = Save(DrawSkinPreview(which), QStringLiteral("skin%1.png").arg(which)) && ok;

    QList<GifFrame> loading;
    // The phase makes one full turn in 12 steps, so frame 3 is at a quarter turn. Frame 12 would
    // equal frame 0 and is left out, which lets the animation repeat without a jump or a doubled
    // frame.
    for (int f = 0; f < 12; ++f)
        loading.append({DrawBall(2 * Pi * f / 12, 2.2, 12.0), 80});
    ok = SaveGif(loading, QStringLiteral("loading.gif")) && ok;
    QList<GifFrame> idle;
    // Also one full turn, in 8 steps, with waves of 0.7 instead of 2.2, so the idle ball hardly
    // moves.
    for (int f = 0; f < 8; ++f)
        idle.append({DrawBall(2 * Pi * f / 8, 0.7, 12.5), 160});
    ok = SaveGif(idle, QStringLiteral("init.gif")) && ok;
    return ok ? 0 : 1;
}
