#include "window_frame.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

#if defined(TOKIMEKURI_HAVE_XCB)
#include "x11_connection.h"
#endif

void CentredFrame::Show(QScreen* screen, const std::function<void()>& show) {
    if (screen == nullptr) {
        show();
        return;
    }
    lateCentring_.Stop();
    std::optional<QMargins> margins = request_.Answer();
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
    if (x11 && placement.gravity != x11_gravity::kStatic) {
        // Qt writes its own size hints, with static gravity, as it maps the window. The server
        // is held meanwhile, so that the manager reads them only once they carry the gravity.
        x11->xcb->grab_server(x11->connection);
        show();
        x11->SetWindowGravity(static_cast<xcb_window_t>(window_->internalWinId()),
                              placement.gravity);
        x11->xcb->ungrab_server(x11->connection);
        x11->xcb->flush(x11->connection);
        if (request_.ExtentsAtom() != 0) {
            // Qt maps logical to device pixels from the screen's top left corner.
            const QRect area = screen->availableGeometry();
            const QPoint origin = screen->geometry().topLeft();
            const QRect nativeArea(origin + (area.topLeft() - origin) * ratio,
                                   QSize(static_cast<int>(std::lround(area.width() * ratio)),
                                         static_cast<int>(std::lround(area.height() * ratio))));
            lateCentring_.Watch(window_, request_.ExtentsAtom(), request_.Root(), nativeArea);
        }
        return;
    }
#endif
    show();
}
