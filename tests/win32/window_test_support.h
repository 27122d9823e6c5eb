#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the window tests share: pumping the thread's messages as the program's loop does,
// reading what a window paints, and acting inside the modal loops of message boxes and the
// about window.

// Handles the thread's pending messages, with the keyboard interface of `window` as the
// program's message loop gives it.
void Pump(HWND window = nullptr);

// Posts a key press and release to `target` and handles them through `window`'s loop.
void PressKey(HWND window, HWND target, UINT key, bool alt = false);

// Drops a quit message that a closed main window left in the queue.
void DropQuitMessage();

// What a window paints on its client area (WM_PRINTCLIENT), as COLORREF values.
class Pixels {
  public:
    static Pixels OfClient(HWND window);
    // What the shown window and its controls have on the screen, once they have painted what
    // they were waiting to (or as they are, without `paintFirst`).
    static Pixels OnScreen(HWND window, bool paintFirst = true);
    // What `paint` paints on a bitmap of the window's client size.
    static Pixels Painted(HWND window, const std::function<void(HDC)>& paint);

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    // How many pixels of the box [left, right) x [top, bottom) pass test.
    int Count(const RECT& box, bool (*test)(COLORREF)) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

bool IsRed(COLORREF c);
bool IsBlue(COLORREF c);
bool IsInk(COLORREF c);
bool IsDarkText(COLORREF c);

// A control's box in its parent's client coordinates.
RECT ChildRect(HWND control);
std::wstring ClassName(HWND window);

// Steps run one by one, on timer ticks, while a modal window that `owner` opened is shown (a
// message box or the about window), each given that window. A step may close it; the steps
// after that are not run. Without a modal window nothing runs, so a test checks StepsRun().
// A modal window still open after the last step is closed (WM_CLOSE, or destroyed if that does
// not close it), and LeftOpen() says so.
class ModalScript {
  public:
    ModalScript(HWND owner, std::vector<std::function<void(HWND modal)>> steps);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    std::size_t StepsRun() const { return next_; }
    bool LeftOpen() const { return leftOpen_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);

    HWND owner_;
    std::vector<std::function<void(HWND)>> steps_;
    std::size_t next_ = 0;
    bool leftOpen_ = false;
    int ticksLeftOpen_ = 0;
    UINT_PTR timer_ = 0;
};
