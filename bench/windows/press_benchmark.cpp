// What one press of 表示 costs on the real main window, and one flip by Page Down beside it, in
// process: the click on Command1 (or the key, handed to the focused year box as the program's
// loop hands it), the display action it runs and the repaint of what it changed. Typing is not
// measured. Presses go between December 1998 and December 1999 (only the year box changes),
// flips between December 1998 and January 1999 (Page Down and Page Up in turn), so that each
// rewrites the sign, the weekday name and the grid. Presses and flips alternate in kRounds
// rounds of kPerRound each; it prints the median and the fastest of each, whole and in its two
// parts, and the flip's over the press's. Then the same for a bare push button whose click does
// nothing, in a window of its own, the least any press of a button costs on the same system.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "form1.h"
#include "message_loop.h"

namespace {

constexpr int kPresses = 1001;
constexpr int kRounds = 15;
constexpr int kPerRound = 100;  // even, so that each round ends where it began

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
    std::vector<double> click;    // the click or the key, and what it runs
    std::vector<double> repaint;  // the repaint of what it changed
};

// Does `count` presses, each `prepare(i)` and the messages it leaves, then `press(i)` timed,
// followed by the repaint of everything it invalidated in `window`; adds them to `presses`.
template <typename Prepare, typename Act>
void Press(HWND window, int count, Prepare prepare, Act press, Presses& presses) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < count; ++i) {
        prepare(i);
        Pump(window);
        LARGE_INTEGER start;
        LARGE_INTEGER clicked;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        press(i);
        QueryPerformanceCounter(&clicked);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        QueryPerformanceCounter(&end);
        presses.whole.push_back(Milliseconds(start, end, frequency));
        presses.click.push_back(Milliseconds(start, clicked, frequency));
        presses.repaint.push_back(Milliseconds(clicked, end, frequency));
    }
}

// Sorts `values` and returns their median.
double Report(const char* what, std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    std::printf("%-18s %.3f ms median, %.3f ms fastest of %zu\n", what, median, values.front(),
                values.size());
    return median;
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

    SetFocus(text1);

    const wchar_t* const years[] = {L"1999", L"1998"};
    const auto click = [&](int) { SendMessageW(command1, BM_CLICK, 0, 0); };
    // A key press as the message loop takes it from the queue: Page Down, then Page Up.
    const auto key = [&](int i) {
        MSG message{};
        message.hwnd = text1;
        message.message = WM_KEYDOWN;
        message.wParam = i % 2 == 0 ? VK_NEXT : VK_PRIOR;
        message.lParam = 1;  // one press, no repeats
        DispatchForWindow(window, message);
    };
    const auto pressPrepare = [&](int i) { SetWindowTextW(text1, years[i % 2]); };
    const auto nothing = [](int) {};
    Presses press;
    Presses flip;
    for (int round = 0; round < kRounds; ++round) {
        Press(window, kPerRound, pressPrepare, click, press);
        Press(window, kPerRound, nothing, key, flip);
    }
    std::printf("%d alternating rounds of %d presses and %d flips:\n", kRounds, kPerRound,
                kPerRound);
    const double pressMedian = Report("whole press", press.whole);
    Report("click, action", press.click);
    Report("repaint", press.repaint);
    const double flipMedian = Report("whole flip", flip.whole);
    Report("key, action", flip.click);
    Report("repaint", flip.repaint);
    std::printf("%-18s %.3f x (medians)\n", "flip / press", flipMedian / pressMedian);

    HWND button = nullptr;
    HWND bare = MakeBareButtonWindow(&button);
    Presses floor;
    const auto bareClick = [&](int) { SendMessageW(button, BM_CLICK, 0, 0); };
    Press(bare, kPresses, nothing, bareClick, floor);
    Report("bare button press", floor.whole);
    return 0;
}
