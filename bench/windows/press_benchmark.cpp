// What one press of 表示 costs on the real main window: the click on Command1, the display
// action it runs and the repaint of what it changed, in process. Typing is not measured; only
// the year box flips between two years, so that every press rewrites the sign, the weekday
// name and the grid. Prints the median and the fastest of kPresses presses, whole and in its two
// parts; then the same for a bare push button whose click does nothing, in a window of its own,
// the least any press of a button costs on the same system.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "form1.h"
#include "message_loop.h"

namespace {

constexpr int kPresses = 1001;

// Handles every pending message, as the program's loop would between two presses.
void Pump(HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchForWindow(window, message);
    }
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

struct Presses {
    std::vector<double> whole;
    std::vector<double> click;    // the click, and what it runs
    std::vector<double> repaint;  // the repaint of what it changed
};

// Presses `button` kPresses times, after `prepare(i)` and the messages it leaves, each press
// followed by the repaint of everything it invalidated in `window`.
template <typename Prepare>
Presses Press(HWND window, HWND button, Prepare prepare) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    Presses presses;
    for (int i = 0; i < kPresses; ++i) {
        prepare(i);
        Pump(window);
        LARGE_INTEGER start;
        LARGE_INTEGER clicked;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(button, BM_CLICK, 0, 0);
        QueryPerformanceCounter(&clicked);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        QueryPerformanceCounter(&end);
        presses.whole.push_back(Milliseconds(start, end, frequency));
        presses.click.push_back(Milliseconds(start, clicked, frequency));
        presses.repaint.push_back(Milliseconds(clicked, end, frequency));
    }
    return presses;
}

void Report(const char* what, std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    std::printf("%-18s %.3f ms median, %.3f ms fastest of %d presses\n", what,
                values[values.size() / 2], values.front(), kPresses);
}

// A window with one push button of Command1's size, the only thing a press must touch.
HWND MakeBareButtonWindow(HWND* button) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareButtonWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Bare",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 370, 380, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    *button = CreateWindowExW(0, L"Button", L"Show", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 144,
                              288, 65, 25, window, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

}  // namespace

int wmain() {
    // December 1998 starts on a Tuesday, December 1999 on a Wednesday.
    Form1 form1(GetModuleHandleW(nullptr), [] { return LocalDate{1998, 12, 22}; });
    form1.Form_Load();
    form1.Show(SW_SHOWNORMAL);
    HWND window = form1.Window();
    Pump(window);
    HWND text1 = form1.Control("Text1");
    HWND command1 = form1.Control("Command1");

    const wchar_t* const years[] = {L"1999", L"1998"};
    Presses program = Press(window, command1, [&](int i) { SetWindowTextW(text1, years[i % 2]); });
    Report("whole press", program.whole);
    Report("click, action", program.click);
    Report("repaint", program.repaint);

    HWND button = nullptr;
    HWND bare = MakeBareButtonWindow(&button);
    Presses floor = Press(bare, button, [](int) {});
    Report("bare button press", floor.whole);
    return 0;
}
