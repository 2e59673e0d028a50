// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenImage: one GetImage of the root window, decoded with the server's pixel format.
#include "ScreenImage.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Opens its own short-lived connection to the test's display, fetches the root window in one
// request and converts the pixels to a QImage. Smart pointers release the connection and the reply
// on each early return, all of which give a null image.
struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Bits per pixel of the server's images of this depth; 0 when it has none.
int BitsPerPixel(const xcb_setup_t* setup, uint8_t depth) {
    // rem is the number of formats left, so the loop ends after the last one.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return format.data->bits_per_pixel;
    }
    return 0;
}

} // namespace

QImage RootImage(const XServer& x) {
    const QByteArray display = x.Display().toLocal8Bit();
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(display.constData(), nullptr));
    // xcb_connect reports failure through an error state on the connection it returns, so a null
    // check alone would miss it.
    if (!connection || xcb_connection_has_error(connection.get()))
        return {};
    // The setup data belongs to the connection and must not be freed or used after it closes.
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // The decoding below assumes four bytes a pixel; depth 24 is commonly stored in 32 bits.
    if (!screen || BitsPerPixel(setup, screen->root_depth) != 32)
        return {};
    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                      uint16_t(width), uint16_t(height), ~0u);
    // The reply is allocated with malloc, hence std::free. Waiting for it also sends the buffered
    // request.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection.get(), cookie, nullptr), &std::free);
    if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4)
        return {};
    // 32 bits a pixel in the server's byte order; TrueColor with red, green, blue from the top.
    const uint8_t* data = xcb_get_image_data(reply.get());
    const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Rows of 32-bit pixels need no padding, so a row is exactly width * 4 bytes.
        const uint8_t* line = data + qsizetype(y) * width * 4;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x0 = 0; x0 < width; ++x0) {
            const uint8_t* at = line + 4 * x0;
            // Bytes 33 22 11 00 in LSB order and 00 11 22 33 in MSB order both give 0x112233.
            const quint32 pixel = lsbFirst
                                      ? quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16
                                      : quint32(at[3]) | quint32(at[2]) << 8 | quint32(at[1]) << 16;
            // Format_RGB32 expects the top byte to be 0xFF; the server's unused byte is dropped.
            out[x0] = 0xFF000000u | pixel;
        }
    }
    return image;
}
