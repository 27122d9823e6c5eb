#include "late_centring.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>

#include "frame_placement.h"

#if defined(TOKIMEKURI_HAVE_XCB)
#include <array>

#include "x11_connection.h"
#endif

LateCentring::~LateCentring() {
    Stop();
}

void LateCentring::Watch(QWidget* window, std::uint32_t extentsAtom, std::uint32_t root,
                         const QRect& nativeArea) {
    Stop();
    window_ = window;
    extentsAtom_ = extentsAtom;
    root_ = root;
    nativeArea_ = nativeArea;
    watching_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void LateCentring::Stop() {
    if (watching_) {
        watching_ = false;
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeNativeEventFilter(this);
        }
    }
}

bool LateCentring::nativeEventFilter(const QByteArray& eventType, void* message,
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

void LateCentring::CentreOnceFramed() {
#if defined(TOKIMEKURI_HAVE_XCB)
    const std::optional<X11> x11 = X11::Get();
    if (!x11) {
        Stop();
        return;
    }
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    const std::optional<QMargins> margins = x11->FrameExtents(window, extentsAtom_);
    if (!margins || margins->isNull()) {
        // Not yet framed; the frame's size follows.
        return;
    }
    Stop();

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
    x11->SetWindowGravity(window, x11_gravity::kStatic);
    const std::array<std::uint32_t, 2> position = {static_cast<std::uint32_t>(wanted.x()),
                                                   static_cast<std::uint32_t>(wanted.y())};
    x11->xcb->configure_window(x11->connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                               position.data());
    x11->xcb->flush(x11->connection);
#endif
}
