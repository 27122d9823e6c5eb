#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QScreen;

// The window gravities of the X protocol, by their protocol values.
namespace x11_gravity {
enum : int { kNorthWest = 1, kNorth = 2, kWest = 4, kCenter = 5, kStatic = 10 };
}  // namespace x11_gravity

// The screen the user is working on: the one under the pointer, else the primary one.
QScreen* ScreenUnderPointer();

// Where a window goes on a screen, and how the window manager is to read that place.
struct FramePlacement {
    // The window's own area, without the frame.
    QRect window;
    // The ICCCM window gravity (WM_NORMAL_HINTS) by which the manager puts the frame there.
    int gravity = 0;
};

// Places a window of `size` (without its frame) on a screen's available `area`, with
// `devicePixelRatio` device pixels to each of its own: its whole frame centred along each axis
// where it fits, and from the area's left or top edge where it does not, so that the title bar
// stays on the screen. With the frame's `margins` known, the window is placed to the pixel by
// its own area (static gravity). Without them the frame is placed by the window manager: by its
// centre on the window's centre on the axes where it is centred, by its edge on the window's
// edge on the others; whether it fits is judged with room for a title bar.
FramePlacement PlaceFrame(QSize size, const QRect& area, qreal devicePixelRatio,
                          const std::optional<QMargins>& margins);
