// What one press of 表示 costs on the real main window: the click on Command1, the display
// action it runs and the repaint of what it changed, in process. Typing is not measured; only
// the year box flips between two years, so that every press rewrites the sign, the weekday
// name and the grid. Prints the median and the fastest of kPresses presses, whole and in its two
// parts.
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
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    std::vector<double> clicks;    // the click and the display action
    std::vector<double> repaints;  // the repaint of what it changed
    times.reserve(kPresses);
    clicks.reserve(kPresses);
    repaints.reserve(kPresses);
    for (int i = 0; i < kPresses; ++i) {
        SetWindowTextW(text1, years[i % 2]);
        Pump(window);
        LARGE_INTEGER start;
        LARGE_INTEGER clicked;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(command1, BM_CLICK, 0, 0);
        QueryPerformanceCounter(&clicked);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end, frequency));
        clicks.push_back(Milliseconds(start, clicked, frequency));
        repaints.push_back(Milliseconds(clicked, end, frequency));
    }

    const auto report = [](const char* what, std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        std::printf("%-16s %.3f ms median, %.3f ms fastest of %d presses\n", what,
                    values[values.size() / 2], values.front(), kPresses);
    };
    report("whole press", times);
    report("click, action", clicks);
    report("repaint", repaints);
    return 0;
}
