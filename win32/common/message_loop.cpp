#include "message_loop.h"

namespace {

// Whether `window` takes the message before the control it is meant for.
bool Previewed(HWND window, MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_MOUSEWHEEL) ||
        (message.hwnd != window && !IsChild(window, message.hwnd))) {
        return false;
    }
    return SendMessageW(window, kPreviewInputMessage, 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

}  // namespace

void DispatchForWindow(HWND window, MSG& message) {
    if (window != nullptr && Previewed(window, message)) {
        return;
    }
    if (window == nullptr || !IsDialogMessageW(window, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunMessageLoop(HWND window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchForWindow(window, message);
    }
    return static_cast<int>(message.wParam);
}

void RunModal(HWND window, const bool& done) {
    HWND owner = GetWindow(window, GW_OWNER);
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    while (!done && IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        DispatchForWindow(window, message);
    }

    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
}

LRESULT FocusedButtonAsDefault(HWND window) {
    HWND focus = GetFocus();
    if (focus == nullptr || GetParent(focus) != window ||
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON) == 0) {
        return 0;
    }
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}
