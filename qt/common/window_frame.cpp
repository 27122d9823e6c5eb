#include "window_frame.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#if defined(TOKIMEKURI_HAVE_XCB)
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#endif

namespace {

// The window gravities of the X protocol, by their protocol values.
enum Gravity : int { kNorthWest = 1, kNorth = 2, kWest = 4, kCenter = 5, kStatic = 10 };

// Room for a title bar and borders, in device pixels, that a frame not yet known is taken to
// need where it is judged whether it fits on the screen. A window judged too large by mistake
// is only moved to the edge; one judged to fit by mistake would lose its title bar.
constexpr int kFrameRoomWidth = 16;
constexpr int kFrameRoomHeight = 64;

// Where a `length` starts on an axis from `start` to `start + extent`: centred where it fits,
// from the start where it does not.
int Start(bool fits, int start, int extent, int length) {
    return fits ? start + (extent - length) / 2 : start;
}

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
    decltype(&xcb_change_property) change_property = nullptr;
    decltype(&xcb_translate_coordinates) translate_coordinates = nullptr;
    decltype(&xcb_translate_coordinates_reply) translate_coordinates_reply = nullptr;
    decltype(&xcb_configure_window) configure_window = nullptr;
    decltype(&xcb_send_event) send_event = nullptr;
    decltype(&xcb_grab_server) grab_server = nullptr;
    decltype(&xcb_ungrab_server) ungrab_server = nullptr;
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
                         find(xcb.change_property, "xcb_change_property") &&
                         find(xcb.translate_coordinates, "xcb_translate_coordinates") &&
                         find(xcb.translate_coordinates_reply, "xcb_translate_coordinates_reply") &&
                         find(xcb.configure_window, "xcb_configure_window") &&
                         find(xcb.send_event, "xcb_send_event") &&
                         find(xcb.grab_server, "xcb_grab_server") &&
                         find(xcb.ungrab_server, "xcb_ungrab_server");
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
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// The connection to the X server where the program runs on X11 and libxcb is at hand.
struct X11 {
    const Xcb* xcb = nullptr;
    xcb_connection_t* connection = nullptr;

    static std::optional<X11> Get() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const Xcb* xcb = Xcb::Loaded();
        if (x11 == nullptr || x11->connection() == nullptr || xcb == nullptr) {
            return std::nullopt;
        }
        return X11{xcb, x11->connection()};
    }

    PropertyReply Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                           std::uint32_t length) const {
        // An error (a window that does not exist) comes back here, not to Qt's error log.
        xcb_generic_error_t* error = nullptr;
        PropertyReply reply(xcb->get_property_reply(
            connection, xcb->get_property(connection, 0, window, property, type, 0, length),
            &error));
        std::free(error);
        return reply;
    }

    // The one window that a WINDOW property names, or 0.
    xcb_window_t WindowIn(xcb_window_t window, xcb_atom_t property) const {
        const PropertyReply reply = Property(window, property, XCB_ATOM_WINDOW, 1);
        if (!reply || reply->format != 32 || xcb->get_property_value_length(reply.get()) != 4) {
            return 0;
        }
        return *static_cast<const xcb_window_t*>(xcb->get_property_value(reply.get()));
    }
};

// The atoms of the frame request. Only atoms that exist are looked up: a manager that answers
// the request has made them all.
struct Atoms {
    xcb_atom_t check = XCB_ATOM_NONE;
    xcb_atom_t name = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// The check window of a manager that left a frame request unanswered in time: it is not asked
// again.
xcb_window_t silentManager = 0;

// How long a window manager is given to answer a frame request. openbox, icewm and xfwm4, which
// do not place a frame by the window's centre (openbox shifts it, icewm takes the window's
// corner), answer within 2.1 ms; metacity and mutter, which may take 35 ms for the first window
// after their start, place it by its centre as well. fluxbox names the request among those it
// supports and never answers: it waits once.
constexpr std::chrono::milliseconds kAnswerTime(20);

// WM_NORMAL_HINTS: 18 numbers, the flags first and the window gravity last (ICCCM 4.1.2.3).
constexpr std::uint32_t kSizeHintsLength = 18;
constexpr std::uint32_t kWinGravityFlag = 1U << 9;

// Sets the window gravity in the size hints that Qt has written for the window, keeping the rest.
void SetWindowGravity(const X11& x11, xcb_window_t window, int gravity) {
    const PropertyReply reply =
        x11.Property(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kSizeHintsLength);
    if (!reply || reply->format != 32 ||
        x11.xcb->get_property_value_length(reply.get()) !=
            static_cast<int>(kSizeHintsLength * sizeof(std::uint32_t))) {
        return;
    }
    std::array<std::uint32_t, kSizeHintsLength> hints{};
    std::memcpy(hints.data(), x11.xcb->get_property_value(reply.get()), sizeof(hints));
    hints.front() |= kWinGravityFlag;
    hints.back() = static_cast<std::uint32_t>(gravity);
    x11.xcb->change_property(x11.connection, XCB_PROP_MODE_REPLACE, window,
                             XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintsLength,
                             hints.data());
}

#endif

}  // namespace

QScreen* ScreenUnderPointer() {
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        return screen;
    }
    return QGuiApplication::primaryScreen();
}

FramePlacement PlaceFrame(QSize size, const QRect& area, qreal devicePixelRatio,
                          const std::optional<QMargins>& margins) {
    const QSize frame =
        margins ? size.grownBy(*margins)
                : size + QSize(static_cast<int>(std::ceil(kFrameRoomWidth / devicePixelRatio)),
                               static_cast<int>(std::ceil(kFrameRoomHeight / devicePixelRatio)));
    const bool fitsX = frame.width() <= area.width();
    const bool fitsY = frame.height() <= area.height();
    if (margins) {
        const QPoint frameTopLeft(Start(fitsX, area.x(), area.width(), frame.width()),
                                  Start(fitsY, area.y(), area.height(), frame.height()));
        return {QRect(frameTopLeft + QPoint(margins->left(), margins->top()), size), kStatic};
    }
    // The manager puts the frame's centre on the window's centre, or its edge on the window's.
    const QPoint topLeft(Start(fitsX, area.x(), area.width(), size.width()),
                         Start(fitsY, area.y(), area.height(), size.height()));
    return {QRect(topLeft, size),
            fitsX ? (fitsY ? kCenter : kNorth) : (fitsY ? kWest : kNorthWest)};
}

CentredFrame::~CentredFrame() {
    StopWatching();
}

void CentredFrame::AskAhead() {
    extentsAtom_ = 0;
    asked_ = false;
#if defined(TOKIMEKURI_HAVE_XCB)
    const std::optional<X11> x11 = X11::Get();
    if (!x11) {
        return;
    }
    const Xcb& xcb = *x11->xcb;
    xcb_connection_t* connection = x11->connection;
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    if (window == 0) {
        return;
    }

    constexpr std::array<const char*, 5> kNames = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",
                                                   "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                                   "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        cookies[i] = xcb.intern_atom(connection, 1,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    }
    const xcb_get_geometry_cookie_t geometryCookie = xcb.get_geometry(connection, window);
    std::array<xcb_atom_t, kNames.size()> found{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb.intern_atom_reply(connection, cookies[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb.get_geometry_reply(connection, geometryCookie, nullptr));
    if (geometry == nullptr ||
        std::find(found.begin(), found.end(), XCB_ATOM_NONE) != found.end()) {
        return;
    }
    const Atoms atoms{found[0], found[1], found[2], found[3], found[4]};

    // A manager runs while its check window exists, names itself and carries its own name
    // (EWMH); a manager that ended may have left the root naming a window that is gone.
    const xcb_window_t manager = x11->WindowIn(geometry->root, atoms.check);
    if (manager == 0 || x11->WindowIn(manager, atoms.check) != manager) {
        return;
    }
    if (const PropertyReply name = x11->Property(manager, atoms.name, XCB_ATOM_ANY, 0);
        !name || name->type == XCB_ATOM_NONE) {
        return;
    }
    const PropertyReply supported =
        x11->Property(geometry->root, atoms.supported, XCB_ATOM_ATOM, 1024);
    if (!supported || supported->format != 32) {
        return;
    }
    const auto* first = static_cast<const xcb_atom_t*>(xcb.get_property_value(supported.get()));
    const auto* last = first + xcb.get_property_value_length(supported.get()) /
                                   static_cast<int>(sizeof(xcb_atom_t));
    if (std::find(first, last, atoms.request) == last) {
        return;
    }
    extentsAtom_ = atoms.extents;
    root_ = geometry->root;
    if (manager == silentManager) {
        return;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.request;
    xcb.send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb.flush(connection);
    asked_ = true;
    manager_ = manager;
    deadline_ = std::chrono::steady_clock::now() + kAnswerTime;
#endif
}

std::optional<QMargins> CentredFrame::AnsweredMargins() {
#if defined(TOKIMEKURI_HAVE_XCB)
    const std::optional<X11> x11 = X11::Get();
    if (!asked_ || !x11) {
        return std::nullopt;
    }
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    // Each reading is a round trip, so this waits only as long as the manager.
    for (;;) {
        const PropertyReply reply = x11->Property(window, extentsAtom_, XCB_ATOM_CARDINAL, 4);
        if (reply && reply->format == 32 &&
            x11->xcb->get_property_value_length(reply.get()) == 16) {
            const auto* pixels =
                static_cast<const std::uint32_t*>(x11->xcb->get_property_value(reply.get()));
            // left, right, top, bottom
            const QMargins margins(static_cast<int>(pixels[0]), static_cast<int>(pixels[2]),
                                   static_cast<int>(pixels[1]), static_cast<int>(pixels[3]));
            // No frame at all is no answer: metacity and mutter give it for a window with a
            // title bar and no buttons, which they frame all the same. Placed by its centre, a
            // window that is truly without a frame comes to the same place.
            if (margins.isNull()) {
                return std::nullopt;
            }
            return margins;
        }
        if (std::chrono::steady_clock::now() >= deadline_) {
            silentManager = manager_;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    return std::nullopt;
#endif
}

void CentredFrame::Show(QScreen* screen, const std::function<void()>& show) {
    if (screen == nullptr) {
        show();
        return;
    }
    StopWatching();
    std::optional<QMargins> margins = AnsweredMargins();
    asked_ = false;
    const qreal ratio = screen->devicePixelRatio();
    if (margins) {
        const auto logical = [ratio](int pixels) {
            return static_cast<int>(std::lround(pixels / ratio));
        };
        margins = QMargins(logical(margins->left()), logical(margins->top()),
                           logical(margins->right()), logical(margins->bottom()));
    }
    const FramePlacement placement =
        PlaceFrame(window_->size(), screen->availableGeometry(), ratio, margins);
    window_->setGeometry(placement.window);
#if defined(TOKIMEKURI_HAVE_XCB)
    const std::optional<X11> x11 = X11::Get();
    if (x11 && placement.gravity != kStatic) {
        // Qt writes its own size hints, with static gravity, as it maps the window. The server
        // is held meanwhile, so that the manager reads them only once they carry the gravity.
        x11->xcb->grab_server(x11->connection);
        show();
        SetWindowGravity(*x11, static_cast<xcb_window_t>(window_->internalWinId()),
                         placement.gravity);
        x11->xcb->ungrab_server(x11->connection);
        x11->xcb->flush(x11->connection);
        if (extentsAtom_ != 0) {
            // Qt maps logical to device pixels from the screen's top left corner.
            const QRect area = screen->availableGeometry();
            const QPoint origin = screen->geometry().topLeft();
            nativeArea_ = QRect(origin + (area.topLeft() - origin) * ratio,
                                QSize(static_cast<int>(std::lround(area.width() * ratio)),
                                      static_cast<int>(std::lround(area.height() * ratio))));
            watching_ = true;
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        return;
    }
#endif
    show();
}

void CentredFrame::StopWatching() {
    if (watching_) {
        watching_ = false;
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeNativeEventFilter(this);
        }
    }
}

bool CentredFrame::nativeEventFilter(const QByteArray& eventType, void* message,
                                     qintptr* /*result*/) {
#if defined(TOKIMEKURI_HAVE_XCB)
    if (!watching_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window == static_cast<xcb_window_t>(window_->internalWinId()) &&
        notify->atom == extentsAtom_ && notify->state == XCB_PROPERTY_NEW_VALUE) {
        CentreOnceFramed();
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Qt sees the event as well.
    return false;
}

void CentredFrame::CentreOnceFramed() {
#if defined(TOKIMEKURI_HAVE_XCB)
    const std::optional<X11> x11 = X11::Get();
    if (!x11) {
        StopWatching();
        return;
    }
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    const PropertyReply reply = x11->Property(window, extentsAtom_, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || x11->xcb->get_property_value_length(reply.get()) != 16) {
        return;
    }
    const auto* pixels =
        static_cast<const std::uint32_t*>(x11->xcb->get_property_value(reply.get()));
    const QMargins margins(static_cast<int>(pixels[0]), static_cast<int>(pixels[2]),
                           static_cast<int>(pixels[1]), static_cast<int>(pixels[3]));
    if (margins.isNull()) {
        // Not yet framed; the frame's size follows.
        return;
    }
    StopWatching();

    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> place(
        x11->xcb->translate_coordinates_reply(
            x11->connection, x11->xcb->translate_coordinates(x11->connection, window, root_, 0, 0),
            nullptr));
    if (place == nullptr) {
        return;
    }
    const qreal ratio = window_->devicePixelRatio();
    const QSize size(static_cast<int>(std::lround(window_->width() * ratio)),
                     static_cast<int>(std::lround(window_->height() * ratio)));
    const QPoint wanted = PlaceFrame(size, nativeArea_, 1.0, margins).window.topLeft();
    // Within the rounding of logical pixels, the manager has placed it.
    const int tolerance = static_cast<int>(std::ceil(ratio)) + 1;
    if (std::abs(wanted.x() - place->dst_x) <= tolerance &&
        std::abs(wanted.y() - place->dst_y) <= tolerance) {
        return;
    }
    // Moved by its own corner now that the frame is known (ICCCM 4.1.5).
    SetWindowGravity(*x11, window, kStatic);
    const std::array<std::uint32_t, 2> position = {static_cast<std::uint32_t>(wanted.x()),
                                                   static_cast<std::uint32_t>(wanted.y())};
    x11->xcb->configure_window(x11->connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                               position.data());
    x11->xcb->flush(x11->connection);
#endif
}
