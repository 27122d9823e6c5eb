#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "xcb_library.h"

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// The connection to the X server where the program runs on X11 and libxcb is at hand, with the
// window properties that placing a frame reads and writes.
struct X11 {
    const Xcb* xcb = nullptr;
    xcb_connection_t* connection = nullptr;

    static std::optional<X11> Get();

    // A property of a window, or null where the window or the property does not exist.
    PropertyReply Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                           std::uint32_t length) const;

    // The one window that a WINDOW property names, or 0.
    xcb_window_t WindowIn(xcb_window_t window, xcb_atom_t property) const;

    // The frame's size as the manager has set it in _NET_FRAME_EXTENTS (`extents`), in device
    // pixels; none where it has not set it yet. Managers that have not framed a window yet may
    // set it to no frame at all.
    std::optional<QMargins> FrameExtents(xcb_window_t window, xcb_atom_t extents) const;

    // Sets the window gravity in the size hints that Qt has written for the window, keeping the
    // rest.
    void SetWindowGravity(xcb_window_t window, int gravity) const;
};
