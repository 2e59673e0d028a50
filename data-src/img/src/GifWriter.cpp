// GifWriter: palette building, LZW compression and the GIF89a blocks.
#include "GifWriter.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Turns equally sized frames into one looping GIF held in memory. Each frame is first blended
// until its pixels are fully opaque or fully transparent, then all frames share one palette, which
// is settled before the header is written because the header states its size. Frames then follow
// in order, each as a control block, an image descriptor and its compressed palette indexes. Index
// 0 stays reserved for transparency throughout, which leaves 255 entries for visible colours.
constexpr int TransparentIndex = 0;

// Low byte first, as GIF stores its numbers: 300 becomes 0x2C 0x01. Anything above 65535 loses its
// upper bits.
void PutWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Opaque colours of every frame after blending; reduced in precision until 255 fit.
QList<QRgb> FrameColours(const QList<QImage>& frames, int dropBits) {
    // Clears the lowest dropBits bits of each channel, so near colours fall together: with 2, the
    // mask is 0xFC and 201 and 203 both become 200.
    const QRgb mask =
        qRgb(0xFF << dropBits & 0xFF, 0xFF << dropBits & 0xFF, 0xFF << dropBits & 0xFF);
    QList<QRgb> colours;
    QHash<QRgb, bool> seen;
    for (const QImage& frame : frames) {
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                const QRgb c = (p & mask) | 0xFF000000;
                if (!seen.contains(c)) {
                    seen.insert(c, true);
                    colours.append(c);
                }
            }
        }
    }
    return colours;
}

// Index 0 is the transparent entry and is never chosen for a visible pixel.
int NearestIndex(const QList<QRgb>& palette, int used, QRgb c) {
    // Only the first used entries are compared, so the black padding behind them is never picked.
    // On a tie the lower index wins.
    int best = 1;
    int bestDistance = INT_MAX;
    for (int i = 1; i < used; ++i) {
        const int dr = qRed(palette[i]) - qRed(c);
        const int dg = qGreen(palette[i]) - qGreen(c);
        const int db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Variable-length codes packed from the low bit up, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    void Write(int code, int size) {
        // Fewer than 8 bits remain between calls, so a 12-bit code always fits. Codes 4, 1 and 5
        // at 3 bits each give 332: byte 0x4C goes out and one bit stays.
        buffer_ |= uint32_t(code) << bits_;
        bits_ += size;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    // Flushes the last partial byte, its upper bits zero, then puts a length before each block:
    // 300 bytes become blocks of 255 and 45.
    QByteArray Finish() {
        if (bits_ > 0)
            bytes_.append(char(buffer_ & 0xFF));
        QByteArray blocks;
        for (qsizetype i = 0; i < bytes_.size(); i += 255) {
            const QByteArray chunk = bytes_.mid(i, 255);
            blocks.append(char(chunk.size()));
            blocks.append(chunk);
        }
        // An empty block ends the image data.
        blocks.append(char(0));
        return blocks;
    }

private:
    QByteArray bytes_;
    uint32_t buffer_ = 0;
    int bits_ = 0;
};

// Needs at least one index, and each must be below 1 << minCodeSize. With 8, the clear code is
// 256, the end code 257, and new strings start at 258 with 9-bit codes.
QByteArray CompressLzw(const std::vector<uint8_t>& indexes, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer;
    QHash<uint32_t, int> table; // (prefix code << 8 | next index) -> code
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    writer.Write(clearCode, codeSize);

    int prefix = indexes.front();
    for (size_t i = 1; i < indexes.size(); ++i) {
        const uint8_t k = indexes[i];
        // A prefix stays below 4096, so shifting it by 8 leaves room for the index and no two
        // pairs share a key.
        const uint32_t key = uint32_t(prefix) << 8 | k;
        const auto found = table.constFind(key);
        if (found != table.cend()) {
            prefix = *found;
            continue;
        }
        writer.Write(prefix, codeSize);
        if (nextCode < 4096) {
            table.insert(key, nextCode++);
            // The decoder widens its codes one entry later than the encoder adds them.
            if (nextCode > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            // Codes cannot exceed 12 bits. When all 4096 are taken, the clear code makes the
            // decoder start afresh together with this table.
            writer.Write(clearCode, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = k;
    }
    writer.Write(prefix, codeSize);
    writer.Write(endCode, codeSize);

    QByteArray out;
    out.append(char(minCodeSize));
    out.append(writer.Finish());
    return out;
}

} // namespace

// The first frame sets the size for all, so the list must not be empty.
QByteArray EncodeGif(const QList<GifFrame>& frames, QColor matte) {
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();

    // Blend onto the matte; below half coverage the pixel is left out.
    QList<QImage> blended;
    for (const GifFrame& frame : frames) {
        QImage image = frame.image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb p = image.pixel(x, y);
                const int a = qAlpha(p);
                if (a < 128) {
                    // Alpha 0 is the mark that the palette and index passes later read as
                    // transparent.
                    image.setPixel(x, y, 0);
                    continue;
                }
                auto mix = [a](int c, int m) { return (c * a + m * (255 - a)) / 255; };
                image.setPixel(x, y,
                               qRgb(mix(qRed(p), matte.red()), mix(qGreen(p), matte.green()),
                                    mix(qBlue(p), matte.blue())));
            }
        }
        blended.append(image);
    }

    int dropBits = 0;
    QList<QRgb> colours = FrameColours(blended, dropBits);
    // Each pass starts again from the full colours. It ends by 6 dropped bits at the latest, where
    // 4 levels per channel allow only 64 colours.
    while (colours.size() > 255)
        colours = FrameColours(blended, ++dropBits);
    QList<QRgb> palette{qRgb(matte.red(), matte.green(), matte.blue())}; // index 0: transparent
    palette += colours;
    const int used = int(palette.size());
    // GIF colour tables hold a power of two entries: 5 colours need 3 bits and are padded to 8.
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    while (palette.size() < (1 << tableBits))
        palette.append(qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    PutWord(out, width);
    PutWord(out, height);
    out.append(char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append(char(TransparentIndex));
    out.append(char(0));
    for (const QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    PutWord(out, 0);
    out.append(char(0));

    for (qsizetype f = 0; f < frames.size(); ++f) {
        // Graphic control: restore to background before the next frame, index 0 transparent.
        out.append("\x21\xF9\x04", 3);
        out.append(char((2 << 2) | 1));
        // GIF counts delays in hundredths of a second, so 125 ms becomes 12.
        PutWord(out, frames[f].delayMs / 10);
        out.append(char(TransparentIndex));
        out.append(char(0));

        out.append(char(0x2C));
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, width);
        PutWord(out, height);
        out.append(char(0));

        std::vector<uint8_t> indexes;
        indexes.reserve(size_t(width) * size_t(height));
        const QImage& image = blended[f];
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb p = image.pixel(x, y);
                indexes.push_back(qAlpha(p) == 0 ? TransparentIndex
                                                 : uint8_t(NearestIndex(palette, used, p)));
            }
        }
        // GIF requires a minimum code size of 2, even for a two-entry palette.
        out.append(CompressLzw(indexes, std::max(2, tableBits)));
    }
    out.append(char(0x3B));
    return out;
}
