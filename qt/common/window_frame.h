#pragma once

#include <functional>

#include "frame_extents_request.h"
#include "frame_placement.h"
#include "late_centring.h"

class QScreen;
class QWidget;

// Shows a top-level window with its whole frame, title bar included, centred on a screen's
// available area (PlaceFrame), in its place from the moment it appears. Under an X11 window
// manager that tells frame sizes ahead, the frame's size is asked for by AskAhead and read by
// Show (FrameExtentsRequest); under one that does not (kwin, fluxbox), the manager places the
// frame from the window gravity as it maps the window, and a window it left off centre once it
// names the frame is moved there (LateCentring). Without a manager the window itself is
// centred, and Wayland compositors place windows themselves.
//   CentredFrame frame(window);
//   window->create();  // as soon as its flags and fixed size, which decide the frame, are set
//   frame.AskAhead();
//   ...
//   frame.Show(screen, [&] { window->QWidget::setVisible(true); });
class CentredFrame {
  public:
    explicit CentredFrame(QWidget* window) : window_(window) {}

    // Asks the window manager for the frame of the window, whose native window must exist
    // (FrameExtentsRequest::Ask).
    void AskAhead() { request_.Ask(window_); }

    // Places the window on `screen` and calls `show`, which maps it (such as the base class's
    // setVisible(true)). Waits for the manager's answer only as long as managers need to give it.
    void Show(QScreen* screen, const std::function<void()>& show);

  private:
    QWidget* window_;
    FrameExtentsRequest request_;
    LateCentring lateCentring_;
};
