#include "dpi_scaling.h"

#include <algorithm>
#include <cmath>

#include "layout_units.h"

RECT TwipsRect(int left, int top, int width, int height, int dpi) {
    const int x = TwipsToPixels(left, dpi);
    const int y = TwipsToPixels(top, dpi);
    return {x, y, x + TwipsToPixels(width, dpi), y + TwipsToPixels(height, dpi)};
}

int ScaledPen(int pixels, int dpi) {
    return std::max(1, MulDiv(pixels, dpi, 96));
}

int PointsToPixels(double points, int dpi) {
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

void SizeFrameToClient(HWND window, int width, int height, int dpi) {
    RECT frame = {0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             GetMenu(window) != nullptr,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar too narrow for its titles wraps and takes client height: make it up.
    RECT client;
    GetClientRect(window, &client);
    if (client.bottom != height) {
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

POINT CentredFrameOrigin(SIZE frame, const RECT& work) {
    // An axis the frame does not fit on starts at the area's edge, so that the title bar and
    // the system menu stay on the screen; what hangs over goes past the right or bottom edge.
    const auto start = [](LONG low, LONG high, LONG length) {
        return length <= high - low ? low + (high - low - length) / 2 : low;
    };
    return {start(work.left, work.right, frame.cx), start(work.top, work.bottom, frame.cy)};
}

void CentreOnWorkArea(HWND window, HWND onMonitorOf) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(
        MonitorFromWindow(onMonitorOf != nullptr ? onMonitorOf : window, MONITOR_DEFAULTTONEAREST),
        &monitor);
    RECT frame;
    GetWindowRect(window, &frame);
    const POINT origin =
        CentredFrameOrigin({frame.right - frame.left, frame.bottom - frame.top}, monitor.rcWork);
    SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
