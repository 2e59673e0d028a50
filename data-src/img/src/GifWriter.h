// GifWriter: writes a looping animated GIF from a few small frames, for the lookup window.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

struct GifFrame {
    QImage image; // any size equal to the others; alpha below half becomes transparent
    int delayMs;
};

// Pixels that are partly transparent are blended onto matte, the colour the picture will
// normally sit on, because GIF knows only fully transparent or fully opaque pixels.
QByteArray EncodeGif(const QList<GifFrame>& frames, QColor matte);
