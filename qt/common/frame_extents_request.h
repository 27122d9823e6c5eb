#pragma once

#include <QMargins>
#include <chrono>
#include <cstdint>
#include <optional>

class QWidget;

// Asks an X11 window manager that tells frame sizes ahead (_NET_REQUEST_FRAME_EXTENTS: openbox,
// icewm, xfwm4, metacity, mutter) for the frame it will give a window, before the window is
// mapped.
class FrameExtentsRequest {
  public:
    // Asks for the frame of `window`, whose native window must exist: made by QWidget::create(),
    // not winId(), which would make every child of the window's parent native too. Asks nothing
    // where the program is not on X11, no manager runs or it does not tell frame sizes.
    void Ask(QWidget* window);

    // The manager's answer, in device pixels, waiting for it only as long as managers need to
    // give it; none where nothing was asked, the manager did not answer in time or answered no
    // frame at all. Ends the request.
    std::optional<QMargins> Answer();

    // The property that carries the window's frame size where the manager tells frame sizes,
    // and the root window; 0 elsewhere.
    std::uint32_t ExtentsAtom() const { return extentsAtom_; }
    std::uint32_t Root() const { return root_; }

  private:
    QWidget* window_ = nullptr;
    std::uint32_t extentsAtom_ = 0;
    std::uint32_t root_ = 0;
    // Set while a request is out: the manager asked, and when to stop waiting for its answer.
    bool asked_ = false;
    std::uint32_t manager_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};
