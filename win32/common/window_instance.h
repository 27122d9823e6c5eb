#pragma once

#include <windows.h>

// The object a window was created for: the lpCreateParams of CreateWindowExW, attached to the
// window at WM_NCCREATE and read back for every later message; the object's `handle` member
// names the window from WM_NCCREATE until WM_NCDESTROY, when both let go of each other. nullptr
// for the few messages that come before WM_NCCREATE.
template <typename T>
T* WindowInstance(HWND window, UINT message, LPARAM lParam, HWND T::*handle) {
    if (message == WM_NCCREATE) {
        auto* instance = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(instance));
        instance->*handle = window;
        return instance;
    }
    auto* instance = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (instance != nullptr && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        instance->*handle = nullptr;
    }
    return instance;
}
