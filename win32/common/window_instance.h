#pragma once

#include <windows.h>

// The object a window was created for: the lpCreateParams of CreateWindowExW, attached to the
// window at WM_NCCREATE and read back for every later message. nullptr for the few messages
// that come before WM_NCCREATE, and after the window cleared it.
template <typename T>
T* WindowInstance(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* instance = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(instance));
        return instance;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
