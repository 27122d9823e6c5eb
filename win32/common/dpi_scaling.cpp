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

void CentreOnWorkArea(HWND window, HWND onMonitorOf) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(
        MonitorFromWindow(onMonitorOf != nullptr ? onMonitorOf : window, MONITOR_DEFAULTTONEAREST),
        &monitor);
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
