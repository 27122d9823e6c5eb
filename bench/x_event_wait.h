#pragma once

// Waiting for the X server's events with a deadline, for the benchmarks' X clients.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Waits until an X event is queued or the deadline passes; true when one is queued.
inline bool WaitForEvent(Display* display, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const double left = Milliseconds(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, left < 1 ? 1 : static_cast<int>(left));
    }
    return true;
}
