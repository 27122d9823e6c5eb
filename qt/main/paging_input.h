#pragma once

#include <optional>

class QKeyEvent;
class QWheelEvent;

// The keys and the wheel that leaf through the main window's calendar.

// What a key asks for: so many months or years on (back when negative), or today.
struct PagingStep {
    enum class Kind { Months, Years, Today };
    Kind kind = Kind::Months;
    int count = 0;
};

// Page Up / Page Down: a month back / on; with Ctrl, a year; Ctrl+Home: today. The keypad's
// keys count as well. Any other key, or these with other modifiers, asks for nothing.
std::optional<PagingStep> PagingKey(const QKeyEvent& event);

// Adds up a wheel's turns, or a touchpad's small strokes, into notches of 120 units of Qt's
// angle delta (eighths of a degree), the step of a mouse wheel. Down counts as positive.
class WheelNotches {
  public:
    // The whole notches this event completes; what is left over waits for the next.
    int Add(const QWheelEvent& event);

  private:
    int remainder_ = 0;  // (-120, 120)
};
