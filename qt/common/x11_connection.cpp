#include "x11_connection.h"

#include <QGuiApplication>
#include <array>
#include <cstring>

namespace {

// WM_NORMAL_HINTS: 18 numbers, the flags first and the window gravity last (ICCCM 4.1.2.3).
constexpr std::uint32_t kSizeHintsLength = 18;
constexpr std::uint32_t kWinGravityFlag = 1U << 9;

}  // namespace

std::optional<X11> X11::Get() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const Xcb* xcb = Xcb::Loaded();
    if (x11 == nullptr || x11->connection() == nullptr || xcb == nullptr) {
        return std::nullopt;
    }
    return X11{xcb, x11->connection()};
}

PropertyReply X11::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                            std::uint32_t length) const {
    // An error (a window that does not exist) comes back here, not to Qt's error log.
    xcb_generic_error_t* error = nullptr;
    PropertyReply reply(xcb->get_property_reply(
        connection, xcb->get_property(connection, 0, window, property, type, 0, length), &error));
    std::free(error);
    return reply;
}

xcb_window_t X11::WindowIn(xcb_window_t window, xcb_atom_t property) const {
    const PropertyReply reply = Property(window, property, XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb->get_property_value_length(reply.get()) != 4) {
        return 0;
    }
    return *static_cast<const xcb_window_t*>(xcb->get_property_value(reply.get()));
}

std::optional<QMargins> X11::FrameExtents(xcb_window_t window, xcb_atom_t extents) const {
    const PropertyReply reply = Property(window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb->get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* pixels = static_cast<const std::uint32_t*>(xcb->get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(pixels[0]), static_cast<int>(pixels[2]),
                    static_cast<int>(pixels[1]), static_cast<int>(pixels[3]));
}

void X11::SetWindowGravity(xcb_window_t window, int gravity) const {
    const PropertyReply reply =
        Property(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kSizeHintsLength);
    if (!reply || reply->format != 32 ||
        xcb->get_property_value_length(reply.get()) !=
            static_cast<int>(kSizeHintsLength * sizeof(std::uint32_t))) {
        return;
    }
    std::array<std::uint32_t, kSizeHintsLength> hints{};
    std::memcpy(hints.data(), xcb->get_property_value(reply.get()), sizeof(hints));
    hints.front() |= kWinGravityFlag;
    hints.back() = static_cast<std::uint32_t>(gravity);
    xcb->change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                         XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintsLength, hints.data());
}
