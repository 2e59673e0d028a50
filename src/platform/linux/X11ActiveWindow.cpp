// SPDX-License-Identifier: GPL-3.0-or-later
// X11ActiveWindow: the active window and its title through EWMH on an X11 display.
#include "ActiveWindow.h"
#include "X11Text.h"

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// xcb hands out replies and errors as malloc'ed blocks that the caller owns, so they have to go
// back through free; the default deleter of unique_ptr would call delete on them.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// Titles are read up to 64 KiB, far beyond anything a title bar shows.
constexpr uint32_t MaxTitleLongs = 16384;

// Only chooses the wording of the failure message when DISPLAY is empty. A Wayland session that
// does set DISPLAY is used like any other X display.
bool IsWaylandSession() {
    return !qgetenv("WAYLAND_DISPLAY").isEmpty() ||
           qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
}

// Every request goes through Usable, which connects on first use and turns a missing or broken
// connection into an empty answer: 0, an empty title or false. Unavailable gives the reason as
// text. Nothing here is locked, and even the getters change members, so calls must not overlap.
class X11ActiveWindowTitles final : public ActiveWindowTitles {
public:
    X11ActiveWindowTitles() = default;
    X11ActiveWindowTitles(const X11ActiveWindowTitles&) = delete;
    X11ActiveWindowTitles& operator=(const X11ActiveWindowTitles&) = delete;

    ~X11ActiveWindowTitles() override {
        // The EWMH data goes first, while its connection still exists. A connection that failed to
        // open is not null either and still has to be disconnected, which is why the two
        // conditions are separate.
        if (ewmhReady_)
            xcb_ewmh_connection_wipe(&ewmh_);
        if (connection_ != nullptr)
            xcb_disconnect(connection_);
    }

    QString Unavailable() override {
        // The checks run from the first requirement to the last, so the message names the earliest
        // one that fails. An empty string means that titles can be read and changed.
        if (!Connect())
            return connectFailure_;
        if (xcb_connection_has_error(connection_) != 0)
            return QStringLiteral("The connection to the X display was lost, so the titles of "
                                  "other windows cannot be changed.");
        if (!WindowManagerTracksActiveWindow())
            return QStringLiteral("No window manager that reports the active window (EWMH) is "
                                  "running, so the titles of other windows cannot be changed.");
        return {};
    }

    WindowId ActiveWindow() override {
        if (!Usable())
            return 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_generic_error_t* error = nullptr;
        const auto cookie = xcb_ewmh_get_active_window(&ewmh_, screen_);
        // A failed request and a missing property both end here. When the window manager reports
        // that no window is active, the value is XCB_WINDOW_NONE, which is also 0, so callers see
        // one answer for all of these.
        if (xcb_ewmh_get_active_window_reply(&ewmh_, cookie, &window, &error) == 0) {
            std::free(error);
            return 0;
        }
        return window;
    }

    QString Title(WindowId window) override {
        if (!Usable() || !IsWindowId(window))
            return {};
        const auto id = static_cast<xcb_window_t>(window);
        // Both asked at once: one round trip for the usual case and the fallback.
        const auto netName = xcb_get_property(connection_, 0, id, ewmh_._NET_WM_NAME,
                                              ewmh_.UTF8_STRING, 0, MaxTitleLongs);
        const auto wmName = xcb_get_property(connection_, 0, id, XCB_ATOM_WM_NAME,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, MaxTitleLongs);
        // Both replies are collected before either is looked at, because xcb keeps an unclaimed
        // reply in memory.
        const XcbPtr<xcb_get_property_reply_t> netReply = Reply(netName);
        const XcbPtr<xcb_get_property_reply_t> wmReply = Reply(wmName);
        // A window without the property still gives a reply, with type NONE, so the type is tested
        // as well as the pointer. A UTF-8 name that is present but empty wins too: the result is
        // then empty and WM_NAME is not consulted.
        if (netReply && netReply->type == ewmh_.UTF8_STRING && netReply->format == 8)
            return QString::fromUtf8(Value(netReply.get()));
        // Any type was accepted in the request, so the format check keeps out lists of 16-bit or
        // 32-bit values, which are not text.
        if (wmReply && wmReply->type != XCB_ATOM_NONE && wmReply->format == 8)
            return DecodeX11Text(TextType(wmReply->type), Value(wmReply.get()));
        return {};
    }

    bool SetTitle(WindowId window, const QString& title) override {
        if (!Usable() || !IsWindowId(window))
            return false;
        const auto id = static_cast<xcb_window_t>(window);
        // Lengths are sent in bytes, not characters. "Café" becomes 5 bytes of UTF-8 for
        // _NET_WM_NAME, and 4 bytes of Latin-1 with type STRING for WM_NAME.
        const QByteArray utf8 = title.toUtf8();
        const X11Text wmName = EncodeWmName(title);
        const auto netCookie = xcb_change_property_checked(
            connection_, XCB_PROP_MODE_REPLACE, id, ewmh_._NET_WM_NAME, ewmh_.UTF8_STRING, 8,
            static_cast<uint32_t>(utf8.size()), utf8.constData());
        const auto wmCookie = xcb_change_property_checked(
            connection_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, TypeAtom(wmName.Type), 8,
            static_cast<uint32_t>(wmName.Bytes.size()), wmName.Bytes.constData());
        // Both results are fetched before they are combined; a direct && would skip the second
        // check after a first failure and leave its error unclaimed. False can still mean that one
        // of the two properties was changed.
        const bool netDone = Succeeded(netCookie);
        const bool wmDone = Succeeded(wmCookie);
        // A broken connection answers every check with "no error".
        return netDone && wmDone && xcb_connection_has_error(connection_) == 0;
    }

private:
    // Once, at the first use: a program that never shows Secret display never connects.
    bool Connect() {
        // Later calls repeat the first outcome. ewmhReady_ is set only once everything needed has
        // succeeded, so a failure is final for this object and connectFailure_ keeps its reason.
        if (tried_)
            return ewmhReady_;
        tried_ = true;
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty()) {
            connectFailure_ =
                IsWaylandSession()
                    ? QStringLiteral("This Wayland session has no X display, so the titles of "
                                     "other windows cannot be changed.")
                    : QStringLiteral("There is no X display (DISPLAY is not set), so the titles "
                                     "of other windows cannot be changed.");
            return false;
        }
        // xcb_connect returns an object even on failure, so the error check decides, not a null
        // test. It also fills screen_ from the display string: ":0.1" gives 1.
        connection_ = xcb_connect(display.constData(), &screen_);
        if (xcb_connection_has_error(connection_) != 0) {
            connectFailure_ = QStringLiteral("The X display %1 cannot be reached, so the titles "
                                             "of other windows cannot be changed.")
                                  .arg(QString::fromLocal8Bit(display));
            return false;
        }
        // A failed reply frees the screens itself, so only success needs wiping later.
        if (xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_),
                                        nullptr) == 0) {
            connectFailure_ = QStringLiteral("The X display %1 did not answer, so the titles of "
                                             "other windows cannot be changed.")
                                  .arg(QString::fromLocal8Bit(display));
            return false;
        }
        ewmhReady_ = true;
        // screen_ indexes ewmh_.screens later, so it must stay within the screens the server
        // reported.
        if (screen_ < 0 || screen_ >= ewmh_.nb_screens)
            screen_ = 0;
        compoundText_ = InternAtom("COMPOUND_TEXT");
        return true;
    }

    // Draining takes only events that xcb has already read, so it does not wait for the server.
    bool Usable() {
        if (!Connect() || xcb_connection_has_error(connection_) != 0)
            return false;
        // Errors of requests nobody waits for would pile up in the event queue otherwise.
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_))
            std::free(event);
        return true;
    }

    // The window manager names a check window on the root, and that window names itself; a
    // property left behind by a window manager that has quit points at a window that is gone.
    bool WindowManagerTracksActiveWindow() {
        if (!Usable())
            return false;
        // Both requests are sent before the first wait, so they share one round trip.
        const auto checkCookie =
            xcb_ewmh_get_supporting_wm_check(&ewmh_, ewmh_.screens[screen_]->root);
        const auto supportedCookie = xcb_ewmh_get_supported(&ewmh_, screen_);
        xcb_generic_error_t* error = nullptr;
        xcb_window_t checkWindow = XCB_WINDOW_NONE;
        const bool hasCheck =
            xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, checkCookie, &checkWindow, &error) != 0;
        std::free(error);
        // Cleared after each free, so that a call leaving it untouched cannot cause the same block
        // to be freed twice.
        error = nullptr;
        bool supportsActive = false;
        xcb_ewmh_get_atoms_reply_t supported{};
        if (xcb_ewmh_get_supported_reply(&ewmh_, supportedCookie, &supported, &error) != 0) {
            for (uint32_t i = 0; i < supported.atoms_len; ++i)
                supportsActive = supportsActive || supported.atoms[i] == ewmh_._NET_ACTIVE_WINDOW;
            // The atoms lie inside the reply, so it is released only after the loop, and only when
            // there was one.
            xcb_ewmh_get_atoms_reply_wipe(&supported);
        }
        std::free(error);
        error = nullptr;
        if (!hasCheck || !supportsActive)
            return false;
        // If the old id now belongs to an unrelated window, that window does not name itself and
        // the test fails as well.
        xcb_window_t self = XCB_WINDOW_NONE;
        const bool named =
            xcb_ewmh_get_supporting_wm_check_reply(
                &ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, checkWindow), &self, &error) != 0;
        std::free(error);
        return named && self == checkWindow;
    }

    xcb_atom_t InternAtom(const char* name) {
        // The 0 asks the server to create the atom if it does not exist yet, so NONE comes back
        // only when the request failed.
        const auto cookie =
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_generic_error_t* error = nullptr;
        const XcbPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookie, &error));
        std::free(error);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Waits for the server. An error, such as for a window closed in the meantime, is freed and
    // becomes a null pointer, so callers test only that.
    XcbPtr<xcb_get_property_reply_t> Reply(xcb_get_property_cookie_t cookie) {
        xcb_generic_error_t* error = nullptr;
        XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, &error));
        std::free(error);
        return reply;
    }

    // Works only for requests sent with a _checked call; errors of others arrive in the event
    // queue instead.
    bool Succeeded(xcb_void_cookie_t cookie) {
        const XcbPtr<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
        return !error;
    }

    // The bytes are copied, so the result may outlive the reply.
    static QByteArray Value(xcb_get_property_reply_t* reply) {
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    }

    X11TextType TextType(xcb_atom_t type) const {
        if (type == XCB_ATOM_STRING)
            return X11TextType::String;
        if (type == ewmh_.UTF8_STRING)
            return X11TextType::Utf8String;
        // compoundText_ is NONE if interning failed; without the first test, a type of NONE would
        // then count as compound text.
        if (type != XCB_ATOM_NONE && type == compoundText_)
            return X11TextType::CompoundText;
        return X11TextType::Other;
    }

    // EncodeWmName produces only String and Utf8String, so everything but UTF-8 maps to STRING.
    xcb_atom_t TypeAtom(X11TextType type) const {
        return type == X11TextType::Utf8String ? ewmh_.UTF8_STRING : xcb_atom_t{XCB_ATOM_STRING};
    }

    // Must pass before the cast to xcb_window_t, which would cut a larger value: 0x100000001 would
    // become window 1.
    static bool IsWindowId(WindowId window) {
        return window != 0 && window <= std::numeric_limits<xcb_window_t>::max();
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    // Tells "failed" from "not tried yet", which ewmhReady_ alone cannot.
    bool tried_ = false;
    int screen_ = 0;
    xcb_atom_t compoundText_ = XCB_ATOM_NONE;
    QString connectFailure_;
};

} // namespace

// Creating the object contacts no server; DISPLAY is read at the first call that needs it.
std::unique_ptr<ActiveWindowTitles> CreateActiveWindowTitles() {
    return std::make_unique<X11ActiveWindowTitles>();
}
