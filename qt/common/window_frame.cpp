#include "window_frame.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <cmath>

#if defined(TOKIMEKURI_HAVE_XCB)
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#endif

namespace {

#if defined(TOKIMEKURI_HAVE_XCB)

// The libxcb functions used here. Qt's xcb plugin has loaded the library already; looking them
// up there, instead of linking the program to it, spares every start of the program the
// resolution of its symbols through one more library.
struct Xcb {
    decltype(&xcb_intern_atom) intern_atom = nullptr;
    decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
    decltype(&xcb_get_geometry) get_geometry = nullptr;
    decltype(&xcb_get_geometry_reply) get_geometry_reply = nullptr;
    decltype(&xcb_get_property) get_property = nullptr;
    decltype(&xcb_get_property_reply) get_property_reply = nullptr;
    decltype(&xcb_get_property_value) get_property_value = nullptr;
    decltype(&xcb_get_property_value_length) get_property_value_length = nullptr;
    decltype(&xcb_send_event) send_event = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    // Null where the library is not loaded or lacks a function.
    static const Xcb* Loaded() {
        static const Xcb xcb = Load();
        return xcb.flush != nullptr ? &xcb : nullptr;
    }

  private:
    static Xcb Load() {
        Xcb xcb;
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            return xcb;
        }
        const auto find = [library](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        const bool all = find(xcb.intern_atom, "xcb_intern_atom") &&
                         find(xcb.intern_atom_reply, "xcb_intern_atom_reply") &&
                         find(xcb.get_geometry, "xcb_get_geometry") &&
                         find(xcb.get_geometry_reply, "xcb_get_geometry_reply") &&
                         find(xcb.get_property, "xcb_get_property") &&
                         find(xcb.get_property_reply, "xcb_get_property_reply") &&
                         find(xcb.get_property_value, "xcb_get_property_value") &&
                         find(xcb.get_property_value_length, "xcb_get_property_value_length") &&
                         find(xcb.send_event, "xcb_send_event");
        if (all) {
            find(xcb.flush, "xcb_flush");
        }
        // The handle stays open: Qt's plugin keeps the library loaded for the process's life.
        return xcb;
    }
};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Asks the window manager for the frame extents (left, right, top, bottom, in device pixels)
// that it will give the unmapped window, as EWMH provides for placing a window before it maps.
// All zero without a manager that answers.
std::array<std::uint32_t, 4> RequestFrameExtents(const Xcb& xcb, xcb_connection_t* connection,
                                                 xcb_window_t window) {
    constexpr std::array<const char*, 4> kNames = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                   "_NET_REQUEST_FRAME_EXTENTS",
                                                   "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Only atoms that exist: a manager that supports the request has made them all.
        cookies[i] = xcb.intern_atom(connection, 1,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    }
    const xcb_get_geometry_cookie_t geometryCookie = xcb.get_geometry(connection, window);
    std::array<xcb_atom_t, kNames.size()> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb.intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb.get_geometry_reply(connection, geometryCookie, nullptr));
    const auto [check, supported, request, extents] = atoms;
    if (geometry == nullptr ||
        std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) {
        return {};
    }
    const xcb_window_t root = geometry->root;

    // A manager is running and says it answers the request.
    const auto checkCookie = xcb.get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    const auto supportedCookie =
        xcb.get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024);
    const ReplyPtr<xcb_get_property_reply_t> checkReply(
        xcb.get_property_reply(connection, checkCookie, nullptr));
    const ReplyPtr<xcb_get_property_reply_t> supportedReply(
        xcb.get_property_reply(connection, supportedCookie, nullptr));
    if (!checkReply || xcb.get_property_value_length(checkReply.get()) == 0 || !supportedReply) {
        return {};
    }
    const auto* supportedAtoms =
        static_cast<const xcb_atom_t*>(xcb.get_property_value(supportedReply.get()));
    const int supportedCount =
        xcb.get_property_value_length(supportedReply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    if (std::find(supportedAtoms, supportedAtoms + supportedCount, request) ==
        supportedAtoms + supportedCount) {
        return {};
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb.send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb.flush(connection);

    // The manager sets _NET_FRAME_EXTENTS on the window when it has read the request; each
    // reading of the property is a round trip, so this waits only as long as the manager.
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 200ms;
    do {
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb.get_property_reply(
            connection, xcb.get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (reply && reply->format == 32 && xcb.get_property_value_length(reply.get()) == 16) {
            const auto* values =
                static_cast<const std::uint32_t*>(xcb.get_property_value(reply.get()));
            return {values[0], values[1], values[2], values[3]};
        }
        std::this_thread::sleep_for(1ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

#endif

// The margins that the frame adds around the window, in the window's own pixels: as the
// platform knows them already, or else as the X11 window manager says it will add them.
QMargins FrameMarginsBeforeShow(QWidget* window) {
    if (const QWindow* handle = window->windowHandle()) {
        if (const QMargins known = handle->frameMargins(); !known.isNull()) {
            return known;
        }
    }
#if defined(TOKIMEKURI_HAVE_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const Xcb* xcb = Xcb::Loaded();
    if (x11 == nullptr || x11->connection() == nullptr || xcb == nullptr) {
        return {};
    }
    const auto [left, right, top, bottom] =
        RequestFrameExtents(*xcb, x11->connection(), static_cast<xcb_window_t>(window->winId()));
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::lround(pixels / ratio));
    };
    return {logical(left), logical(top), logical(right), logical(bottom)};
#else
    Q_UNUSED(window);
    return {};
#endif
}

}  // namespace

void CentreFrameOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = FrameMarginsBeforeShow(window);
    const QRect frame =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size().grownBy(margins),
                            screen->availableGeometry());
    // Placed by its own area inside the frame, which every window manager reads alike.
    window->setGeometry(frame.marginsRemoved(margins));
}
