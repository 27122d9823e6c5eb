#pragma once

#include <QAbstractNativeEventFilter>
#include <QRect>
#include <cstdint>

class QWidget;

// Watches an X11 window that its manager places by the window's gravity until the manager names
// its frame, and moves the window to the centre where the manager left it off centre. A manager
// that tells frame sizes but answered too late may place a window without regard to its gravity
// (mutter does at times on a busy machine).
class LateCentring : private QAbstractNativeEventFilter {
  public:
    LateCentring() = default;
    ~LateCentring() override;
    LateCentring(const LateCentring&) = delete;
    LateCentring& operator=(const LateCentring&) = delete;

    // Watches `window`, just mapped, whose frame's size the manager sets in the property
    // `extentsAtom`, to be centred on `nativeArea` of the root window `root`, in device pixels.
    void Watch(QWidget* window, std::uint32_t extentsAtom, std::uint32_t root,
               const QRect& nativeArea);
    void Stop();

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void CentreOnceFramed();

    QWidget* window_ = nullptr;
    bool watching_ = false;
    std::uint32_t extentsAtom_ = 0;
    std::uint32_t root_ = 0;
    QRect nativeArea_;
};
