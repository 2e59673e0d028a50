// SPDX-License-Identifier: GPL-3.0-or-later
// XwdImage: what xwd dumps, read as an image, so that end-to-end tests can look at pixels.
#pragma once

#include "XServer.h"

#include <QImage>
#include <QtEndian>

// An xwd dump of a TrueColor window of 24 or 32 bits a pixel as an image; null when it is not one.
inline QImage FromXwd(const QByteArray& dump) {
    if (dump.size() < 100)
        return {};
    const auto field = [&](int index) {
        return qFromBigEndian<quint32>(dump.constData() + 4 * index);
    };
    const quint32 headerSize = field(0), width = field(4), height = field(5);
    const quint32 byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const quint32 colours = field(19);
    // A dump of 24 bits a pixel packs three bytes for each, in lines as long as the header says.
    if ((bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0)
        return {};
    const quint32 step = bitsPerPixel / 8;
    if (bytesPerLine < step * width)
        return {};
    const qsizetype start = qsizetype(headerSize) + qsizetype(colours) * 12;
    if (dump.size() < start + qsizetype(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char* line = dump.constData() + start + qsizetype(y) * bytesPerLine;
        for (quint32 x = 0; x < width; ++x) {
            const char* at = line + step * x;
            const quint32 pixel =
                step == 4 ? (byteOrder == 0 ? qFromLittleEndian<quint32>(at)
                                            : qFromBigEndian<quint32>(at))
                          : (byteOrder == 0 ? quint32(quint8(at[0])) | quint32(quint8(at[1])) << 8 |
                                                  quint32(quint8(at[2])) << 16
                                            : quint32(quint8(at[2])) | quint32(quint8(at[1])) << 8 |
                                                  quint32(quint8(at[0])) << 16);
            image.setPixel(int(x), int(y), 0xFF000000u | (pixel & 0xFFFFFFu));
        }
    }
    return image;
}
