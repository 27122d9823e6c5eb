#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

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

// Shows a top-level window with its whole frame, title bar included, centred on a screen's
// available area (PlaceFrame), in its place from the moment it appears. Under an X11 window
// manager that tells frame sizes ahead (_NET_REQUEST_FRAME_EXTENTS: openbox, icewm, xfwm4,
// metacity, mutter), the frame's size is asked for by AskAhead and read by Show; under one that
// does not (kwin, fluxbox), the manager places the frame from the window gravity as it maps the
// window. Without a manager the window itself is centred, and Wayland compositors place windows
// themselves. A manager that tells frame sizes but answered too late may also place the window
// without regard to the gravity (mutter does at times on a busy machine): once it names the
// frame, a window it left off centre is moved there.
//   CentredFrame frame(window);
//   window->create();  // as soon as its flags and fixed size, which decide the frame, are set
//   frame.AskAhead();
//   ...
//   frame.Show(screen, [&] { window->QWidget::setVisible(true); });
class CentredFrame : private QAbstractNativeEventFilter {
  public:
    explicit CentredFrame(QWidget* window) : window_(window) {}
    ~CentredFrame() override;
    CentredFrame(const CentredFrame&) = delete;
    CentredFrame& operator=(const CentredFrame&) = delete;

    // Under an X11 window manager that answers for frames ahead, asks it for the frame of the
    // window, whose native window must exist: made by QWidget::create(), not winId(), which
    // would make every child of the window's parent native too. The answer is read by Show.
    void AskAhead();

    // Places the window on `screen` and calls `show`, which maps it (such as the base class's
    // setVisible(true)). Waits for the manager's answer only as long as managers need to give it.
    void Show(QScreen* screen, const std::function<void()>& show);

  private:
    std::optional<QMargins> AnsweredMargins();
    // Watches for the manager to name the frame of the window it has placed, and moves the
    // window where the manager left it off centre.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void StopWatching();
    void CentreOnceFramed();

    QWidget* window_;
    // The property that carries the frame's size, where the manager tells frame sizes.
    std::uint32_t extentsAtom_ = 0;
    // Set while a request is out: the manager asked, and when to stop waiting for its answer.
    bool asked_ = false;
    std::uint32_t manager_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    // Set while the window, placed by its gravity, waits for its frame: the root window, and the
    // area the window is centred on, in device pixels.
    bool watching_ = false;
    std::uint32_t root_ = 0;
    QRect nativeArea_;
};
