#pragma once

#include <windows.h>

#include <optional>

// The keys and the wheel that leaf through the main window's calendar.

// What a key asks for: so many months or years on (back when negative), or today.
struct PagingStep {
    enum class Kind { Months, Years, Today };
    Kind kind = Kind::Months;
    int count = 0;
};

// The step of a key pressed (WM_KEYDOWN's virtual key) with the thread's modifier keys as they
// stand: Page Up / Page Down a month back / on; with Ctrl, a year; Ctrl+Home today. The
// keypad's keys, without Num Lock, count as well. Any other key, or these with Shift or Alt,
// asks for nothing.
std::optional<PagingStep> PagingKey(WPARAM key);

// Adds up a wheel's turns, or a touchpad's small strokes, into notches of WHEEL_DELTA (120), the
// step of a mouse wheel. Down counts as positive.
class WheelNotches {
  public:
    // The whole notches this turn (WM_MOUSEWHEEL's delta, positive up) completes; what is left
    // over waits for the next.
    int Add(int delta);

  private:
    int remainder_ = 0;  // (-WHEEL_DELTA, WHEEL_DELTA)
};
