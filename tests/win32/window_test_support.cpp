#include "window_test_support.h"

#include <map>

#include "gdi_object.h"
#include "message_loop.h"

void Pump(HWND window) {
    MSG message;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            DispatchForWindow(window, message);
        }
    }
}

void PressKey(HWND window, HWND target, UINT key, bool alt) {
    const LPARAM altBit = alt ? (1 << 29) : 0;
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | altBit);
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, 1 | altBit | (3 << 30));
    Pump(window);
}

void DropQuitMessage() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

Pixels Pixels::OfClient(HWND window) {
    return Painted(window, [window](HDC dc) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

Pixels Pixels::OnScreen(HWND window, bool paintFirst) {
    if (paintFirst) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return Painted(window, [window](HDC dc) {
        RECT client;
        GetClientRect(window, &client);
        HDC screen = GetDC(window);
        BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    });
}

Pixels Pixels::Painted(HWND window, const std::function<void(HDC)>& paint) {
    RECT client;
    GetClientRect(window, &client);
    Pixels pixels;
    pixels.width_ = client.right;
    pixels.height_ = client.bottom;
    void* bits = nullptr;
    Bitmap bitmap = CreatePixelBitmap(pixels.width_, pixels.height_, &bits);
    MemoryDc dc;
    {
        const Selection selected(dc.Get(), bitmap.Get());
        paint(dc.Get());
        GdiFlush();
        const auto* source = static_cast<const std::uint32_t*>(bits);
        pixels.pixels_.assign(source, source + pixels.width_ * pixels.height_);
    }
    return pixels;
}

COLORREF Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return CLR_INVALID;
    }
    const std::uint32_t rgb = pixels_[static_cast<std::size_t>(y * width_ + x)];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int Pixels::Count(const RECT& box, bool (*test)(COLORREF)) const {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += test(At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool IsRed(COLORREF c) {
    return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

bool IsBlue(COLORREF c) {
    return GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
}

bool IsInk(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
}

bool IsDarkText(COLORREF c) {
    return IsInk(c) && GetGValue(c) <= GetRValue(c) + 60;
}

RECT ChildRect(HWND control) {
    RECT box;
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

namespace {

// A visible top-level window of this thread other than `owner`: the modal window it opened,
// owned by it or, wrongly, not (Wine has no GW_ENABLEDPOPUP).
HWND OtherWindow(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search = {owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            if (window != search->owner && IsWindowVisible(window)) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::map<UINT_PTR, ModalScript*>& Scripts() {
    static std::map<UINT_PTR, ModalScript*> scripts;
    return scripts;
}

}  // namespace

ModalScript::ModalScript(HWND owner, std::vector<std::function<void(HWND modal)>> steps)
    : owner_(owner), steps_(std::move(steps)) {
    timer_ = SetTimer(nullptr, 0, 20, Tick);
    Scripts()[timer_] = this;
}

ModalScript::~ModalScript() {
    KillTimer(nullptr, timer_);
    Scripts().erase(timer_);
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto found = Scripts().find(timer);
    if (found == Scripts().end()) {
        return;
    }
    ModalScript& script = *found->second;
    HWND modal = OtherWindow(script.owner_);
    if (modal == nullptr) {
        return;
    }
    if (script.next_ < script.steps_.size()) {
        script.steps_[script.next_++](modal);
    } else if (!script.leftOpen_) {
        script.leftOpen_ = true;
        PostMessageW(modal, WM_CLOSE, 0, 0);
    } else if (++script.ticksLeftOpen_ == 10) {
        DestroyWindow(modal);
    }
}
