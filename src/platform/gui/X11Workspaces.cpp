// SPDX-License-Identifier: GPL-3.0-or-later
// X11Workspaces: the sticky state of EWMH, asked of the window manager on Qt's own connection so
// that the request follows the window's mapping.
#include "Workspaces.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void SendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                xcb_atom_t type, uint32_t first, uint32_t second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    event.data.data32[3] = 1; // from an ordinary application
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void ShowOnAllWorkspaces(QWidget* window) {
    // Only windows of the X11 platform are X windows. Other platforms (offscreen among them) may
    // still offer the X11 interface, with no connection behind it.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !window ||
        !window->isVisible())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr uint32_t Add = 1;
    constexpr uint32_t AllDesktops = 0xFFFFFFFF;
    SendToRoot(connection, screen->root, id, Atom(connection, "_NET_WM_STATE"), Add,
               Atom(connection, "_NET_WM_STATE_STICKY"));
    SendToRoot(connection, screen->root, id, Atom(connection, "_NET_WM_DESKTOP"), AllDesktops, 0);
    xcb_flush(connection);
}
