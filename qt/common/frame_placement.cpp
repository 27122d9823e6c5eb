#include "frame_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

using namespace x11_gravity;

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
