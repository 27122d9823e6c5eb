// The yardstick for the Windows start-up benchmark: the least a Win32 program with a window
// like ours must do. A fixed-border window with a caption, a system menu and a one-item menu
// bar built as the program builds its own, whose client area is 352 x 318 pixels, centred on
// the work area, painted with the class brush, and nothing else; the build gives it the
// program's manifest. Its captions are plain ASCII, so it asks for no Japanese face:
// any font the program needs is counted against the program.
#include <windows.h>

namespace {

constexpr int kClientWidth = 352;
constexpr int kClientHeight = 318;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BaselineWindow";
    if (!RegisterClassExW(&windowClass)) {
        return 1;
    }

    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 1, L"&About");
    HMENU menuBar = CreateMenu();
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Baseline", kStyle,
                                  workArea.left + (workArea.right - workArea.left - width) / 2,
                                  workArea.top + (workArea.bottom - workArea.top - height) / 2,
                                  width, height, nullptr, menuBar, instance, nullptr);
    if (!window) {
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
