// The yardstick for the Windows start-up benchmark: the least a Win32 program with a window
// like ours must do. A fixed-border window with a caption, a system menu and a one-item menu
// bar built as the program builds its own, whose client area is 352 x 318 pixels, centred on
// the work area, painted with the class brush, and nothing else; the build gives it the
// program's manifest. Its captions are plain ASCII, so it asks for no Japanese face:
// any font the program needs is counted against the program.
// Started with the argument "controls", it also has the four standard controls that the main
// window cannot do without, three edit boxes and a push button, where the main window has them
// at 96 dpi, in the system font: the floor of any window with those controls, which load the
// version 6 common controls.
#include <windows.h>

#include <cwchar>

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

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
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
    if (std::wcsstr(commandLine, L"controls") != nullptr) {
        struct Box {
            const wchar_t* className;
            DWORD exStyle;
            DWORD style;
            int left;
            int top;
        };
        constexpr Box kControls[] = {
            {L"Edit", WS_EX_CLIENTEDGE, ES_AUTOHSCROLL, 8, 24},
            {L"Edit", WS_EX_CLIENTEDGE, ES_AUTOHSCROLL, 96, 24},
            {L"Edit", WS_EX_CLIENTEDGE, ES_AUTOHSCROLL, 192, 24},
            {L"Button", 0, BS_PUSHBUTTON, 144, 288},
        };
        for (const Box& box : kControls) {
            CreateWindowExW(box.exStyle, box.className, L"1",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | box.style, box.left, box.top, 65,
                            25, window, nullptr, instance, nullptr);
        }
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
