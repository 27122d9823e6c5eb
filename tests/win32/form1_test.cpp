#include "form1.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dpi_scaling.h"
#include "form2.h"
#include "layout_units.h"
#include "screen_reader_support.h"
#include "text.h"
#include "window_colours.h"
#include "window_fonts.h"
#include "window_test_support.h"

// The main window driven in-process: every control's place, font and caption at 96 and
// 144 DPI, its frame and menu, the start-up, the Display button from the mouse and the keyboard,
// the message box, the painted colours, the screen readers' names, the about window's opening,
// and leafing through the calendar by key, wheel and click.
namespace {

constexpr int kCells = 37;

// A closed main window quits the program; the next test goes on.
struct CloseForm {
    void operator()(Form1* form) const {
        delete form;
        DropQuitMessage();
    }
};
using FormPtr = std::unique_ptr<Form1, CloseForm>;

FormPtr MakeForm(LocalDate today = {1998, 12, 22}) {
    return FormPtr(new Form1(GetModuleHandleW(nullptr), [today] { return today; }));
}

// Runs Form_Load; a modal window it wrongly opens is closed and reported.
bool LoadOpensModal(Form1& form) {
    const ModalScript script(form.Window(),
                             {[](HWND modal) { PostMessageW(modal, WM_CLOSE, 0, 0); }});
    form.Form_Load();
    return script.StepsRun() > 0;
}

FormPtr LoadedForm(LocalDate today = {1998, 12, 22}) {
    auto form = MakeForm(today);
    EXPECT_FALSE(LoadOpensModal(*form)) << "a modal window at start-up";
    return form;
}

// Moves the window to a monitor of another DPI, as Windows tells it.
void ChangeDpi(Form1& form, int dpi) {
    RECT frame;
    GetWindowRect(form.Window(), &frame);
    SendMessageW(form.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&frame));
}

std::string Caption(HWND control) {
    return Utf8(WindowText(control));
}

std::vector<std::string> CellCaptions(Form1& form) {
    std::vector<std::string> captions;
    for (int i = 0; i < kCells; ++i) {
        captions.push_back(Caption(form.DayCell(i)));
    }
    return captions;
}

// The captions a month starting in firstCell with lastDay days fills the grid with.
std::vector<std::string> MonthCaptions(int firstCell, int lastDay) {
    std::vector<std::string> captions;
    for (int i = 0; i < kCells; ++i) {
        const int day = i - firstCell + 1;
        captions.push_back(day >= 1 && day <= lastDay ? std::to_string(day) : "");
    }
    return captions;
}

void SetText(HWND box, const char* text) {
    SetWindowTextW(box, Utf16(text).c_str());
}

RECT CellBox(int index, int dpi = 96) {
    return TwipsRect(360 + 720 * (index % 7), 1440 + 480 * (index / 7), 375, 375, dpi);
}

// A window started on `today` whose clock gives the next day at each later reading, as though
// midnight passed after each.
FormPtr FormWithTurningClock(LocalDate today) {
    auto form = FormPtr(new Form1(GetModuleHandleW(nullptr), [today, reads = 0]() mutable {
        LocalDate now = today;
        now.day += reads++;
        return now;
    }));
    EXPECT_FALSE(LoadOpensModal(*form)) << "a modal window at start-up";
    return form;
}

// The boxes' texts, the weekday and the sign as a date's display shows them.
struct Display {
    std::array<const char*, 3> boxes;
    const char* weekday;
    const char* sign;
    int firstCell;
    int lastDay;
};

// What the window shows, in one list: the three boxes, the weekday, the sign and the cells.
std::vector<std::string> Shown(Form1& form) {
    std::vector<std::string> shown;
    for (const char* name : {"Text1", "Text2", "Text3", "Label1", "Label14"}) {
        shown.push_back(Caption(form.Control(name)));
    }
    const std::vector<std::string> cells = CellCaptions(form);
    shown.insert(shown.end(), cells.begin(), cells.end());
    return shown;
}

std::vector<std::string> Showing(const Display& display) {
    std::vector<std::string> shown(display.boxes.begin(), display.boxes.end());
    shown.push_back(display.weekday);
    shown.push_back(display.sign);
    const std::vector<std::string> cells = MonthCaptions(display.firstCell, display.lastDay);
    shown.insert(shown.end(), cells.begin(), cells.end());
    return shown;
}

// What a press that drew this date says to a screen reader.
std::wstring Answer(const Display& display) {
    return Utf16(std::string(display.boxes[0]) + "年" + display.boxes[1] + "月" + display.boxes[2] +
                 "日 " + display.weekday + "、" + display.sign + "年");
}

// A key as the keyboard gives it, with Ctrl or Shift held or not, and the count of repeats that
// one message of it carries.
struct Key {
    UINT key;
    bool control = false;
    bool shift = false;
    int count = 1;
};

// Holds Ctrl and Shift down, or lets them go, in the thread's key state.
void HoldModifiers(bool control, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Presses the keys to the control with the focus, through the window's message loop: each
// pressed and let go, or, held, pressed again and again with the mark of a repeat.
void PressKeys(HWND window, const std::vector<Key>& keys, int times, bool held) {
    for (int time = 0; time < times; ++time) {
        for (const Key& key : keys) {
            HoldModifiers(key.control, key.shift);
            const LPARAM repeat = held && time > 0 ? LPARAM{1} << 30 : 0;
            PostMessageW(GetFocus(), WM_KEYDOWN, key.key, key.count | repeat);
            if (!held) {
                PostMessageW(GetFocus(), WM_KEYUP, key.key, 1 | (LPARAM{3} << 30));
            }
            Pump(window);
        }
    }
    if (held) {
        PostMessageW(GetFocus(), WM_KEYUP, keys.back().key, 1 | (LPARAM{3} << 30));
        Pump(window);
    }
    HoldModifiers(false, false);
}

// A day cell's centre on the screen.
POINT CellCentre(Form1& form, int cell) {
    const RECT box = ChildRect(form.DayCell(cell));
    POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ClientToScreen(form.Window(), &centre);
    return centre;
}

// Posts a mouse button's press and release where Windows sends them for a point of the screen:
// to the window there that does not let the mouse through.
void PostClick(POINT screen, UINT down, UINT up) {
    HWND target = WindowFromPoint(screen);
    ScreenToClient(target, &screen);
    PostMessageW(target, down, 0, MAKELPARAM(screen.x, screen.y));
    PostMessageW(target, up, 0, MAKELPARAM(screen.x, screen.y));
}

// A turn of the wheel as Windows gives it to a window (the focused one, or the one under the
// pointer): posted to its queue, or sent on by a control that does not use it.
void TurnWheel(HWND target, POINT screen, int delta, bool sent) {
    const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta)));
    const LPARAM lParam = MAKELPARAM(screen.x, screen.y);
    if (sent) {
        SendMessageW(target, WM_MOUSEWHEEL, wParam, lParam);
    } else {
        PostMessageW(target, WM_MOUSEWHEEL, wParam, lParam);
    }
}

class Form1Test : public testing::Test {
  protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }

    void TearDown() override {
        Pump();
        DropQuitMessage();
    }
};

// A handful of controls, placed as the window's drawing gives them: every kind of control, both
// ends of the entry row, the self-sizing header, the sign and cells from the grid's first,
// middle and short last rows, each box in client pixels at 100 % and 150 % (the layout's twips
// to the nearest pixel, edge by edge; width -1: the label sizes itself to its caption).
TEST_F(Form1Test, ControlsHaveTheirPlaceFontAndCaption) {
    struct Box {
        int x, y, width, height;
    };
    const struct {
        const char* name;
        Box at96;
        Box at144;
        const wchar_t* windowClass;
        double points;
        int weight;
        bool sign;
        const char* caption;
    } kControls[] = {
        {"Label2", {24, 8, 25, 17}, {36, 12, 38, 26}, L"Static", 9, 400, false, "西暦"},
        {"Text1", {8, 24, 65, 25}, {12, 36, 98, 38}, L"Edit", 9, 400, false, ""},
        {"Text3", {192, 24, 65, 25}, {288, 36, 98, 38}, L"Edit", 9, 400, false, ""},
        {"Label1", {296, 32, 49, 17}, {444, 48, 74, 26}, L"Static", 9, 400, false, ""},
        {"Command1", {144, 288, 65, 25}, {216, 432, 98, 38}, L"Button", 9, 400, false, "表示"},
        {"Label6", {20, 60, -1, -1}, {30, 90, -1, -1}, L"Static", 20.25, 400, false, "日"},
        {"Label12", {307, 60, -1, -1}, {460, 90, -1, -1}, L"Static", 20.25, 400, false, "土"},
        {"Label14", {128, 135, 97, 97}, {192, 202, 146, 146}, L"Static", 72, 700, true, ""},
        {"Label13(0)", {24, 96, 25, 25}, {36, 144, 38, 38}, L"Static", 14.25, 700, false, ""},
        {"Label13(17)", {168, 160, 25, 25}, {252, 240, 38, 38}, L"Static", 14.25, 700, false, ""},
        {"Label13(36)", {72, 256, 25, 25}, {108, 384, 38, 38}, L"Static", 14.25, 700, false, ""},
    };
    const auto find = [](Form1& form, const std::string& name) {
        return name.rfind("Label13(", 0) == 0 ? form.DayCell(std::stoi(name.substr(8)))
                                              : form.Control(name);
    };

    // The labels that show nothing of their own are made on demand: placed as they are made,
    // or again at a change of DPI.
    const struct {
        int dpi;
        bool labelsBeforeChange;
    } kDpis[] = {{96, false}, {144, false}, {144, true}};
    for (const auto [dpi, labelsBeforeChange] : kDpis) {
        const auto form = MakeForm();
        if (labelsBeforeChange) {
            ASSERT_NE(form->Control("Label14"), nullptr);
        }
        if (dpi != 96) {
            ChangeDpi(*form, dpi);
        }
        for (const auto& c : kControls) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi" +
                         (labelsBeforeChange ? ", labels made before" : ""));
            HWND control = find(*form, c.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ClassName(control), c.windowClass);
            EXPECT_EQ(Caption(control), c.caption);

            const Box& expected = dpi == 96 ? c.at96 : c.at144;
            const RECT box = ChildRect(control);
            EXPECT_EQ(box.left, expected.x);
            EXPECT_EQ(box.top, expected.y);
            if (expected.width < 0) {
                // Its one character's size: 405 twips at 96 DPI in the face the window was drawn
                // for.
                EXPECT_GT(box.right - box.left, MulDiv(20, dpi, 96));
                EXPECT_GT(box.bottom - box.top, MulDiv(20, dpi, 96));
                EXPECT_LT(box.right - box.left, MulDiv(40, dpi, 96));
            } else {
                EXPECT_EQ(box.right - box.left, expected.width);
                EXPECT_EQ(box.bottom - box.top, expected.height);
            }

            LOGFONTW font{};
            ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                                 sizeof(font), &font),
                      0);
            EXPECT_EQ(font.lfHeight, -PointsToPixels(c.points, dpi));
            EXPECT_EQ(font.lfWeight, c.weight);
            EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
            EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
            EXPECT_EQ(std::wstring(font.lfFaceName), c.sign ? SignFace().name : GothicFace().name);

            const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
            if (c.windowClass == std::wstring(L"Edit")) {
                EXPECT_TRUE(style & WS_TABSTOP);
                EXPECT_TRUE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
                EXPECT_EQ(style & (ES_CENTER | ES_RIGHT | ES_NUMBER | ES_READONLY), 0);
            }
            if (c.windowClass == std::wstring(L"Button")) {
                EXPECT_TRUE(style & WS_TABSTOP);
                EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);  // not the default button
            }
        }

        // Every label, whichever: left-aligned, no access key, no input.
        int labels = 0;
        for (HWND child = GetWindow(form->Window(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (ClassName(child) != L"Static") {
                continue;
            }
            ++labels;
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << Caption(child);
            EXPECT_TRUE(style & SS_NOPREFIX) << Caption(child);
            EXPECT_FALSE(style & (WS_TABSTOP | SS_NOTIFY)) << Caption(child);
        }
        // Label1 to Label12, Label14, the 37 cells, and the region that screen readers read
        // the answer of a press from.
        EXPECT_EQ(labels, 13 + kCells + 1);
    }
}

// Which controls were given a new font while the one they held had been deleted already.
struct FontHandOver {
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_SETFONT &&
            GetParent(message->hwnd) == window) {
            ++given;
            const auto held =
                reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0));
            if (held != nullptr && GetObjectType(held) != OBJ_FONT) {
                deleted.push_back(WindowText(message->hwnd) + L" (" + ClassName(message->hwnd) +
                                  L")");
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND window = nullptr;
    static inline int given = 0;
    static inline std::vector<std::wstring> deleted;
};

// At a change of DPI each control is given its new font while the old one still exists: a
// control asked to draw in between would draw with a font that is gone.
TEST_F(Form1Test, ControlsGetTheirNewFontsBeforeTheOldOnesGo) {
    const auto form = LoadedForm();
    ASSERT_NE(form->Control("Label14"), nullptr);  // every label made
    FontHandOver::window = form->Window();
    HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, FontHandOver::Watch, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const int dpi : {144, 192, 96}) {
        FontHandOver::given = 0;
        FontHandOver::deleted.clear();
        ChangeDpi(*form, dpi);
        EXPECT_EQ(FontHandOver::given, 4 + 13 + kCells) << dpi << " dpi";
        EXPECT_TRUE(FontHandOver::deleted.empty())
            << dpi << " dpi: " << FontHandOver::deleted.size() << " controls, the first "
            << Utf8(FontHandOver::deleted.front());
    }
    UnhookWindowsHookEx(hook);
}

TEST_F(Form1Test, WindowHasAFixedFrameWithoutMinimiseOrMaximiseAndIsCentred) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const auto form = MakeForm();
        HWND window = form->Window();
        if (dpi != 96) {
            ChangeDpi(*form, dpi);
            CentreOnWorkArea(window);
        }
        EXPECT_EQ(WindowText(window), L"トキメクリ");
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, MulDiv(352, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(318, dpi, 96));

        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT frame;
        GetWindowRect(window, &frame);
        const RECT& work = monitor.rcWork;
        EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
        EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
    }
}

// The main window's frame at 200 % is taller than an 800 x 600 work area: its title bar stays on
// the area, as does a frame wider than the area its left edge; where a frame fits on an axis, it
// is centred there. Work areas start where a taskbar on the top or left leaves them, or on a
// second monitor.
TEST_F(Form1Test, AFrameLargerThanTheWorkAreaKeepsItsTitleBarOnIt) {
    const auto form = MakeForm();
    ChangeDpi(*form, 192);
    RECT frame;
    GetWindowRect(form->Window(), &frame);
    const SIZE at200 = {frame.right - frame.left, frame.bottom - frame.top};
    ASSERT_LT(at200.cx, 800);
    ASSERT_GT(at200.cy, 600);

    const struct {
        const char* name;
        SIZE frame;
        RECT work;
        POINT origin;
    } kCases[] = {
        {"200 % on 800 x 600", at200, {0, 0, 800, 600}, {(800 - at200.cx) / 2, 0}},
        {"200 % under a top taskbar", at200, {0, 40, 800, 600}, {(800 - at200.cx) / 2, 40}},
        {"200 % on a second monitor",
         at200,
         {1920, 0, 2720, 600},
         {1920 + (800 - at200.cx) / 2, 0}},
        {"wider and taller", {900, 700}, {100, 30, 900, 630}, {100, 30}},
        {"fits", {400, 300}, {0, 0, 800, 600}, {200, 150}},
        {"fits to the pixel", {800, 600}, {0, 0, 800, 600}, {0, 0}},
    };
    for (const auto& c : kCases) {
        const POINT origin = CentredFrameOrigin(c.frame, c.work);
        EXPECT_EQ(origin.x, c.origin.x) << c.name;
        EXPECT_EQ(origin.y, c.origin.y) << c.name;
    }

    // And the window itself, on a monitor it outgrows at this scale.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(form->Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int dpi = 96 * ((work.bottom - work.top) / 318 + 1);
    ChangeDpi(*form, dpi);
    CentreOnWorkArea(form->Window());
    GetWindowRect(form->Window(), &frame);
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ASSERT_GT(frame.bottom - frame.top, work.bottom - work.top);
    EXPECT_EQ(frame.top, work.top);
    EXPECT_GE(frame.left, work.left);
    POINT clientTop = {0, 0};
    ClientToScreen(form->Window(), &clientTop);
    EXPECT_GT(clientTop.y, work.top);  // the title bar and the menu bar above it
}

TEST_F(Form1Test, MenuBarHasTheHelpMenuWithTheVersionItem) {
    const auto form = MakeForm();
    HMENU bar = GetMenu(form->Window());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    wchar_t text[64] = {};
    GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"ヘルプ(&H)");
    HMENU mnuhelp = GetSubMenu(bar, 0);
    ASSERT_NE(mnuhelp, nullptr);
    ASSERT_EQ(GetMenuItemCount(mnuhelp), 1);
    GetMenuStringW(mnuhelp, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"バージョン情報(&A)");
    EXPECT_EQ(GetMenuItemID(mnuhelp, 0), static_cast<UINT>(Form1::kMenuVersionId));
    EXPECT_EQ(GetMenuState(mnuhelp, 0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u);
}

// Each box by the label just above it, the button by its own caption, each caption by itself;
// the weekday under its caption, the sign as the year's, each day with its weekday, and an
// empty cell as nothing, though each shows only its caption.
TEST_F(Form1Test, ScreenReadersReadTheBoxesNamesAndEveryCaption) {
    const auto form = LoadedForm({1998, 12, 22});
    const struct {
        HWND control;
        const wchar_t* name;
    } kNames[] = {
        {form->Control("Text1"), L"西暦"},
        {form->Control("Text2"), L"月"},
        {form->Control("Text3"), L"日"},
        {form->Control("Command1"), L"表示"},
        {form->Control("Label5"), L"曜日"},
        {form->Control("Label1"), L"曜日 火曜日"},
        {form->Control("Label14"), L"寅年"},
        {form->Control("Label6"), L"日"},
        {form->DayCell(1), L""},
        {form->DayCell(2), L"1日 火曜日"},
        {form->DayCell(32), L"31日 木曜日"},
        {form->DayCell(33), L""},
    };
    for (const auto& expected : kNames) {
        EXPECT_EQ(AccessibleName(expected.control), expected.name) << Utf8(expected.name);
    }
}

// What a screen reader finds going through the window's children once the window is idle after
// its first showing: the boxes named by their labels, the button, and every label with its
// caption. The boxes have their names before the window is shown, as the first of them gets the
// focus when it is.
TEST_F(Form1Test, ScreenReadersFindEveryLabelOnceTheWindowIsIdle) {
    const auto form = LoadedForm({1998, 12, 22});
    const struct {
        const char* box;
        const wchar_t* name;
    } kBoxes[] = {{"Text1", L"西暦"}, {"Text2", L"月"}, {"Text3", L"日"}};
    for (const auto& box : kBoxes) {
        EXPECT_EQ(AccessibleName(form->Control(box.box)), box.name) << box.box;
    }

    form->Show(SW_SHOW);
    Pump(form->Window());
    // Read by walking the children, as a screen reader does, not through Control(), which makes
    // a label that is missing.
    std::vector<std::wstring> read;
    for (HWND child = GetWindow(form->Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        read.push_back(AccessibleName(child));
    }
    // December 1998: the entry captions, the boxes they name, the button, the weekday, the
    // header, the sign, 1 to 31 from Tuesday, six empty cells and the answer, still unsaid.
    std::vector<std::wstring> expected = {L"西暦", L"月",   L"日",          L"曜日", L"西暦", L"月",
                                          L"日",   L"表示", L"曜日 火曜日", L"日",   L"月",   L"火",
                                          L"水",   L"木",   L"金",          L"土",   L"寅年"};
    const wchar_t* const weekdays[] = {L"日曜日", L"月曜日", L"火曜日", L"水曜日",
                                       L"木曜日", L"金曜日", L"土曜日"};
    for (int day = 1; day <= 31; ++day) {
        expected.push_back(std::to_wstring(day) + L"日 " + weekdays[(day + 1) % 7]);
    }
    expected.insert(expected.end(), kCells - 31 + 1, L"");
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
}

// The program never asks for the version 6 controls by name: Windows loads them for the
// classes its manifest redirects. Only they know the messages asked here.
TEST_F(Form1Test, TheBoxesAndTheButtonAreTheVersion6Controls) {
    const auto form = MakeForm();
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(form->Control("Command1"), BCM_GETIDEALSIZE, 0,
                             reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        EXPECT_TRUE(
            SendMessageW(form->Control(box), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"")))
            << box;
    }
}

TEST_F(Form1Test, EachBoxFollowsItsLabelAndTabCyclesThroughBoxesAndButton) {
    const auto form = MakeForm();
    HWND window = form->Window();
    const char* const order[] = {"Text1", "Text2", "Text3", "Command1"};
    const char* const namedBy[] = {"Label2", "Label3", "Label4"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetWindow(form->Control(order[i]), GW_HWNDPREV), form->Control(namedBy[i]))
            << order[i];
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GetNextDlgTabItem(window, form->Control(order[i]), FALSE),
                  form->Control(order[(i + 1) % 4]))
            << order[i];
        EXPECT_EQ(GetNextDlgTabItem(window, form->Control(order[(i + 1) % 4]), TRUE),
                  form->Control(order[i]))
            << order[i];
    }

    // Shown, the focus starts in the year box.
    form->Show(SW_SHOW);
    Pump(window);
    EXPECT_EQ(GetFocus(), form->Control("Text1"));
    PressKey(window, GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), form->Control("Text2"));
}

// The boxes and the button lie above every label: where a caption's box reaches under a box's
// top border, the border shows, as it does where no label is.
TEST_F(Form1Test, BoxesLieAboveTheLabelsThatReachUnderThem) {
    const auto form = LoadedForm();
    form->Show(SW_SHOW);
    Pump(form->Window());
    const Pixels screen = Pixels::OnScreen(form->Window());
    const struct {
        const char* box;
        const char* label;
    } kOverlaps[] = {{"Text1", "Label2"}, {"Text2", "Label3"}, {"Text3", "Label4"}};
    for (const auto& overlap : kOverlaps) {
        const RECT box = ChildRect(form->Control(overlap.box));
        const RECT label = ChildRect(form->Control(overlap.label));
        const POINT under = {label.left + 2, box.top};
        ASSERT_TRUE(PtInRect(&label, under)) << overlap.label << " reaches under " << overlap.box;
        EXPECT_EQ(screen.At(under.x, under.y), screen.At(box.right - 4, box.top)) << overlap.box;
    }
}

TEST_F(Form1Test, StartUpFillsTheBoxesWithTodayAndDrawsItsDisplay) {
    const struct {
        LocalDate today;
        const char* boxes[3];
        const char* sign;
        const char* weekday;
        int firstCell;
        int lastDay;
    } kCases[] = {
        {{1998, 12, 22}, {"1998", "12", "22"}, "寅", "火曜日", 2, 31},
        {{2000, 1, 5}, {"2000", "1", "5"}, "辰", "水曜日", 6, 31},
        {{2024, 2, 29}, {"2024", "2", "29"}, "辰", "木曜日", 4, 29},
        {{2025, 3, 9}, {"2025", "3", "9"}, "巳", "日曜日", 6, 31},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.boxes[0] + std::string("-") + c.boxes[1] + "-" + c.boxes[2]);
        // Midnight passes after every reading of the clock.
        int clockReads = 0;
        const FormPtr made(new Form1(GetModuleHandleW(nullptr), [&c, &clockReads] {
            LocalDate today = c.today;
            today.day += clockReads++;
            return today;
        }));
        Form1& form = *made;
        EXPECT_FALSE(LoadOpensModal(form));
        for (int pressed = 0; pressed < 2; ++pressed) {
            if (pressed == 1) {
                // Without editing: the same display again, still of the day the program started.
                SendMessageW(form.Control("Command1"), BM_CLICK, 0, 0);
            }
            EXPECT_EQ(Caption(form.Control("Text1")), c.boxes[0]);
            EXPECT_EQ(Caption(form.Control("Text2")), c.boxes[1]);
            EXPECT_EQ(Caption(form.Control("Text3")), c.boxes[2]);
            EXPECT_EQ(Caption(form.Control("Label14")), c.sign);
            EXPECT_EQ(Caption(form.Control("Label1")), c.weekday);
            EXPECT_EQ(CellCaptions(form), MonthCaptions(c.firstCell, c.lastDay));
        }
        EXPECT_EQ(clockReads, 1);
    }
}

// Typing a date changes nothing until the button is pressed: with the mouse, or with Space or
// Enter while it has the focus. From Tuesday 22 December 1998 to Saturday 26 February 2000: the
// weekday changes as well as the sign and the grid, on the screen and for a screen reader.
TEST_F(Form1Test, DisplayButtonRedrawsOnlyWhenPressed) {
    const struct {
        const char* name;
        UINT key;  // 0: a click
    } kPresses[] = {{"click", 0}, {"space", VK_SPACE}, {"enter", VK_RETURN}};
    for (const auto& press : kPresses) {
        SCOPED_TRACE(press.name);
        const auto form = LoadedForm({1998, 12, 22});
        form->Show(SW_SHOW);
        Pump(form->Window());
        SetText(form->Control("Text1"), "2000");
        SetText(form->Control("Text2"), "2");
        SetText(form->Control("Text3"), "26");
        Pump(form->Window());
        EXPECT_EQ(Caption(form->Control("Label14")), "寅");
        EXPECT_EQ(AccessibleName(form->Control("Label1")), L"曜日 火曜日");
        EXPECT_EQ(CellCaptions(*form), MonthCaptions(2, 31));
        const Pixels tuesday = Pixels::OfClient(form->Window());

        HWND command1 = form->Control("Command1");
        if (press.key == 0) {
            SendMessageW(command1, BM_CLICK, 0, 0);
        } else {
            SetFocus(command1);
            PressKey(form->Window(), command1, press.key);
        }
        EXPECT_EQ(Caption(form->Control("Label14")), "辰");
        EXPECT_EQ(AccessibleName(form->Control("Label1")), L"曜日 土曜日");
        EXPECT_EQ(AccessibleName(form->Control("Label14")), L"辰年");
        EXPECT_EQ(AccessibleName(form->DayCell(30)), L"29日 火曜日");
        EXPECT_EQ(AccessibleName(form->DayCell(31)), L"");
        EXPECT_EQ(CellCaptions(*form), MonthCaptions(2, 29));

        // And the screen shows it, around the boxes and the button.
        Pump(form->Window());
        const Pixels screen = Pixels::OnScreen(form->Window());
        const Pixels painted = Pixels::OfClient(form->Window());
        std::vector<RECT> boxes;
        for (const char* name : {"Text1", "Text2", "Text3", "Command1"}) {
            boxes.push_back(ChildRect(form->Control(name)));
        }
        int different = 0;
        for (int y = 0; y < painted.Height(); ++y) {
            for (int x = 0; x < painted.Width(); ++x) {
                const POINT point = {x, y};
                const bool underABox = std::any_of(
                    boxes.begin(), boxes.end(), [&](const RECT& r) { return PtInRect(&r, point); });
                different += !underABox && screen.At(x, y) != painted.At(x, y);
            }
        }
        EXPECT_EQ(different, 0);
        // The weekday box shows another name.
        const RECT weekday = ChildRect(form->Control("Label1"));
        int changed = 0;
        for (int y = weekday.top; y < weekday.bottom; ++y) {
            for (int x = weekday.left; x < weekday.right; ++x) {
                changed += painted.At(x, y) != tuesday.At(x, y);
            }
        }
        EXPECT_GT(changed, 10);
    }
}

// The weekday and sign labels' own texts (WM_GETTEXT, which clients without annotations read)
// follow each press in turn, and each press is heard with what it drew: a press that draws only
// the sign keeps the weekday, a failed one keeps both and says nothing.
TEST_F(Form1Test, LabelTextsAndAnswerFollowEachPress) {
    const struct {
        const char* boxes[3];
        const char *weekday, *sign;
        const wchar_t* answer;  // none: nullptr
    } kPresses[] = {
        {{"2000", "2", "26"}, "土曜日", "辰", L"2000年2月26日 土曜日、辰年"},
        {{"2000", "2", "29"}, "火曜日", "辰", L"2000年2月29日 火曜日、辰年"},
        {{"2026", "", "14"}, "火曜日", "午", L"午年"},
        {{"2026", "12", "14"}, "月曜日", "午", L"2026年12月14日 月曜日、午年"},
        {{"1998", "12", ""}, "月曜日", "寅", L"寅年"},
        {{"x", "12", "22"}, "月曜日", "寅", nullptr},
        {{"1998", "12", "22"}, "火曜日", "寅", L"1998年12月22日 火曜日、寅年"},
    };
    const auto form = LoadedForm({1998, 12, 22});
    form->Show(SW_SHOW);
    Pump(form->Window());
    const LiveRegionListener heard;
    const ModalScript script(
        form->Window(), {[](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }});
    std::vector<std::wstring> answers;
    for (const auto& press : kPresses) {
        SCOPED_TRACE(std::string(press.boxes[0]) + "/" + press.boxes[1] + "/" + press.boxes[2]);
        for (int i = 0; i < 3; ++i) {
            SetText(form->Control("Text" + std::to_string(i + 1)), press.boxes[i]);
        }
        SendMessageW(form->Control("Command1"), BM_CLICK, 0, 0);
        Pump(form->Window());
        if (press.answer != nullptr) {
            answers.push_back(press.answer);
        }

        EXPECT_EQ(Caption(form->Control("Label1")), press.weekday);
        EXPECT_EQ(Caption(form->Control("Label14")), press.sign);
        EXPECT_EQ(heard.Names(), answers);
    }
    EXPECT_EQ(script.StepsRun(), 1u);
}

TEST_F(Form1Test, EnterOrEscapeInABoxDoesNotPressTheButton) {
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(std::string(box) + (key == VK_RETURN ? " enter" : " escape"));
            const auto form = LoadedForm({1998, 12, 22});
            form->Show(SW_SHOW);
            Pump(form->Window());
            SetText(form->Control("Text2"), "8");
            HWND target = form->Control(box);
            SetFocus(target);
            PressKey(form->Window(), target, key);
            EXPECT_EQ(CellCaptions(*form), MonthCaptions(2, 31));
            EXPECT_TRUE(IsWindowVisible(form->Window()));
            EXPECT_EQ(GetFocus(), target);
        }
    }
}

TEST_F(Form1Test, UnreadableDateShowsOneOkMessageOwnedByTheWindowAndKeepsTheGrid) {
    const struct {
        const char* name;
        const char* boxes[3];
    } kCases[] = {
        {"empty year", {"", "12", "22"}},
        {"year not a number", {"x", "12", "22"}},
        {"month not a number", {"1998", "x", "22"}},
        {"day not a number", {"1998", "12", "x"}},
        {"a day the month lacks", {"2023", "2", "29"}},
        {"month 13", {"2023", "13", "1"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto form = LoadedForm({1998, 12, 22});
        form->Show(SW_SHOW);
        Pump(form->Window());
        for (int i = 0; i < 3; ++i) {
            SetText(form->Control("Text" + std::to_string(i + 1)), c.boxes[i]);
        }
        HWND command1 = form->Control("Command1");
        SetFocus(command1);

        struct Seen {
            std::wstring windowClass, title, prompt;
            HWND owner = nullptr;
            bool ownerEnabled = true;
            int buttons = 0;
            bool icon = true;
        } seen;
        const ModalScript script(form->Window(), {[&seen, &form](HWND box) {
                                     seen.windowClass = ClassName(box);
                                     seen.title = WindowText(box);
                                     seen.prompt = WindowText(GetDlgItem(box, 0xFFFF));
                                     seen.owner = GetWindow(box, GW_OWNER);
                                     seen.ownerEnabled = IsWindowEnabled(form->Window());
                                     seen.icon = GetDlgItem(box, 0x0014) != nullptr;
                                     for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
                                          child = GetWindow(child, GW_HWNDNEXT)) {
                                         seen.buttons += ClassName(child) == L"Button";
                                     }
                                     SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                                 }});
        PressKey(form->Window(), command1, VK_SPACE);

        EXPECT_EQ(script.StepsRun(), 1u);
        EXPECT_FALSE(script.LeftOpen());
        EXPECT_EQ(seen.windowClass, L"#32770");
        EXPECT_EQ(seen.title, L"トキメクリ");
        EXPECT_EQ(seen.prompt, L"正しい年月日を入力して下さい。");
        EXPECT_EQ(seen.owner, form->Window());
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_FALSE(seen.icon);
        EXPECT_EQ(Caption(form->Control("Label1")), "火曜日");
        EXPECT_EQ(CellCaptions(*form), MonthCaptions(2, 31));
        Pump(form->Window());
        EXPECT_TRUE(IsWindowEnabled(form->Window()));
        // Back where it was, so that the user can correct the date from the keyboard.
        EXPECT_EQ(GetFocus(), command1);
    }
}

// Points of the bare window, before any caption is drawn, and the colour each must have.
TEST_F(Form1Test, FrameRulesAndBandsArePaintedInTheirColours) {
    constexpr COLORREF kDarkGreen = RGB(0, 0x80, 0);
    constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
    constexpr COLORREF kGreen = RGB(0, 0xC0, 0);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const struct {
        const char* name;
        int dpi;
        POINT point;
        COLORREF colour;
    } kPoints[] = {
        {"Line2 under the menu bar", 96, {100, 0}, shadow},
        {"Line3 below Line2", 96, {100, 1}, RGB(0xC0, 0xFF, 0xC0)},
        {"window green below the rules", 96, {100, 2}, kGreen},
        {"panel frame outer corner", 96, {8, 56}, kDarkGreen},
        {"panel frame third pixel", 96, {10, 58}, kDarkGreen},
        {"panel inside its frame", 96, {11, 100}, kWhite},
        {"panel frame far corner", 96, {344, 280}, kDarkGreen},
        {"panel frame far third pixel", 96, {342, 200}, kDarkGreen},
        {"window beside the panel", 96, {345, 200}, kGreen},
        {"Line1 first row", 96, {180, 88}, kDarkGreen},
        {"Line1 second row", 96, {180, 89}, kDarkGreen},
        {"below Line1", 96, {180, 90}, kWhite},
        {"Shape3 left edge", 96, {56, 150}, kDarkGreen},
        {"inside Shape3", 96, {57, 150}, kWhite},
        {"Shape4 top edge", 96, {30, 120}, kDarkGreen},
        {"inside Shape4", 96, {30, 121}, kWhite},
        {"weekday box border", 96, {280, 30}, RGB(0, 0, 0)},
        {"inside the weekday box", 96, {281, 30}, kWhite},
        {"Line2 at 150 %", 144, {150, 0}, shadow},
        {"Line3 at 150 %", 144, {150, 2}, RGB(0xC0, 0xFF, 0xC0)},
        {"green below the rules at 150 %", 144, {150, 3}, kGreen},
        {"panel frame fifth pixel at 150 %", 144, {16, 88}, kDarkGreen},
        {"panel inside its frame at 150 %", 144, {17, 150}, kWhite},
        {"Shape3 left edge at 150 %", 144, {85, 225}, kDarkGreen},
        {"inside Shape3 at 150 %", 144, {86, 225}, kWhite},
    };
    for (const auto& p : kPoints) {
        SCOPED_TRACE(p.name);
        const auto form = MakeForm();
        if (p.dpi != 96) {
            ChangeDpi(*form, p.dpi);
        }
        EXPECT_EQ(Pixels::OfClient(form->Window()).At(p.point.x, p.point.y), p.colour);
    }
}

TEST_F(Form1Test, SundayDigitsAreRedAndSaturdayDigitsBlue) {
    // December 1998: Sundays in cells 7, 14, 21, 28; Saturdays in 6, 13, 20, 27.
    const auto form = LoadedForm({1998, 12, 22});
    const Pixels pixels = Pixels::OfClient(form->Window());
    for (const int cell : {7, 14, 21, 28}) {
        EXPECT_GT(pixels.Count(CellBox(cell), IsRed), 5) << cell;
        EXPECT_EQ(pixels.Count(CellBox(cell), IsBlue), 0) << cell;
    }
    for (const int cell : {6, 13, 20, 27}) {
        EXPECT_GT(pixels.Count(CellBox(cell), IsBlue), 5) << cell;
        EXPECT_EQ(pixels.Count(CellBox(cell), IsRed), 0) << cell;
    }
    for (const int cell : {8, 22, 29}) {
        EXPECT_GT(pixels.Count(CellBox(cell), IsInk), 5) << cell;
        EXPECT_EQ(pixels.Count(CellBox(cell), IsRed), 0) << cell;
        EXPECT_EQ(pixels.Count(CellBox(cell), IsBlue), 0) << cell;
    }
}

// Sets system colours for the life of the object, as a theme does, and puts them back.
class SystemColours {
  public:
    SystemColours(std::vector<int> elements, std::vector<COLORREF> colours)
        : elements_(std::move(elements)) {
        for (const int element : elements_) {
            saved_.push_back(GetSysColor(element));
        }
        SetSysColors(static_cast<int>(elements_.size()), elements_.data(), colours.data());
    }
    ~SystemColours() {
        SetSysColors(static_cast<int>(elements_.size()), elements_.data(), saved_.data());
    }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

  private:
    std::vector<int> elements_;
    std::vector<COLORREF> saved_;
};

// The white panel, the white weekday box and the green ground keep their colours on every
// theme, so the captions on them do too: a theme's light button text would vanish there.
TEST_F(Form1Test, CaptionsOnTheFixedSurfacesStayDarkUnderALightButtonTextTheme) {
    const SystemColours theme({COLOR_BTNTEXT, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_WINDOW},
                              {RGB(0xEE, 0xEE, 0xEE), RGB(0xEE, 0xEE, 0xEE), RGB(0x35, 0x35, 0x35),
                               RGB(0x2A, 0x2A, 0x2A)});
    ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0xEE, 0xEE, 0xEE));
    // December 1998: Monday 7 in cell 8, Wednesday 16 in cell 17, Friday 25 in cell 26.
    const auto form = LoadedForm({1998, 12, 22});
    const Pixels pixels = Pixels::OfClient(form->Window());
    std::vector<HWND> captions = {form->Control("Label2"), form->Control("Label3"),
                                  form->Control("Label4"), form->Control("Label5"),
                                  form->Control("Label1")};
    for (int header = 7; header <= 11; ++header) {
        captions.push_back(form->Control("Label" + std::to_string(header)));
    }
    for (const int cell : {8, 17, 26}) {
        captions.push_back(form->DayCell(cell));
    }
    for (HWND caption : captions) {
        EXPECT_GT(pixels.Count(ChildRect(caption), IsDarkText), 10) << Caption(caption);
    }
}

// Under a high-contrast theme the user's colours win: the window's colour for the ground and
// the panel, its text colour for every caption and line, its grey text for the sign. (Wine
// keeps no high-contrast setting, so the window paints with the colours it would choose.)
TEST_F(Form1Test, HighContrastThemePaintsInTheThemesColours) {
    const SystemColours theme({COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_GRAYTEXT},
                              {RGB(0, 0, 0), RGB(0xFF, 0xFF, 0), RGB(0, 0xFF, 0xFF)});
    ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0xFF, 0xFF, 0));
    const auto form = LoadedForm({1998, 12, 22});
    const Pixels pixels = Pixels::Painted(
        form->Window(), [&form](HDC dc) { form->PaintContent(dc, WindowColours(true)); });

    EXPECT_EQ(pixels.At(100, 2), RGB(0, 0, 0));        // the ground
    EXPECT_EQ(pixels.At(11, 100), RGB(0, 0, 0));       // inside the panel
    EXPECT_EQ(pixels.At(8, 56), RGB(0xFF, 0xFF, 0));   // the panel's frame
    EXPECT_EQ(pixels.At(100, 0), RGB(0xFF, 0xFF, 0));  // Line2
    const auto yellow = [](COLORREF c) { return c == RGB(0xFF, 0xFF, 0); };
    const auto red = [](COLORREF c) { return IsRed(c); };
    for (const int cell : {7, 8, 13}) {
        EXPECT_GT(pixels.Count(CellBox(cell), yellow), 5) << cell;
        EXPECT_EQ(pixels.Count(CellBox(cell), red), 0) << cell;
    }
    const auto cyan = [](COLORREF c) { return c == RGB(0, 0xFF, 0xFF); };
    EXPECT_GT(pixels.Count(ChildRect(form->Control("Label14")), cyan), 50);  // the sign
}

// December 1998: "1" in cell 2, "10" in cell 11, the weekday name in Label1. Centred text
// would start about half its box's spare width in.
TEST_F(Form1Test, TextStartsAtTheLeftEdgeOfItsLabel) {
    const auto form = LoadedForm({1998, 12, 22});
    const Pixels pixels = Pixels::OfClient(form->Window());
    for (HWND label : {form->DayCell(2), form->DayCell(11), form->Control("Label1")}) {
        const RECT box = ChildRect(label);
        int firstInk = box.right;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < firstInk; ++x) {
                if (IsDarkText(pixels.At(x, y))) {
                    firstInk = x;
                }
            }
        }
        EXPECT_LE(firstInk - box.left, 2) << Caption(label);
    }
}

// Where a digit of a middle cell crosses the pale sign, the digit's ink shows.
TEST_F(Form1Test, SignLiesUnderTheDigitsOfTheMiddleCells) {
    const auto form = LoadedForm({1998, 12, 22});
    const Pixels withDigits = Pixels::OfClient(form->Window());
    for (int i = 0; i < kCells; ++i) {
        form->SetDayCellCaption(i, "");
    }
    const Pixels signOnly = Pixels::OfClient(form->Window());

    int inkOverSign = 0;
    for (const int cell : {9, 10, 11, 16, 17, 18, 23, 24, 25}) {
        const RECT box = CellBox(cell);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (signOnly.At(x, y) == RGB(0xE0, 0xE0, 0xE0)) {
                    inkOverSign += IsInk(withDigits.At(x, y)) ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(inkOverSign, 20);
}

// The bands Shape4, Shape5 and Shape6 are painted after the sign: where their lines run through
// it, with the sign's pale on both sides, the line shows. The brush face's square stands in for
// the sign, as it inks a broad patch of the sign's box.
TEST_F(Form1Test, BandsCrossOverTheSign) {
    const auto form = MakeForm();
    form->SetZodiacCaption("■");
    const Pixels pixels = Pixels::OfClient(form->Window());
    const COLORREF pale = RGB(0xE0, 0xE0, 0xE0);
    const RECT sign = ChildRect(form->Control("Label14"));
    const struct {
        const char* edge;
        POINT start;
        POINT step;  // along the line
        POINT across;
    } kLines[] = {
        {"Shape5 left", {152, sign.top}, {0, 1}, {1, 0}},
        {"Shape5 right", {200, sign.top}, {0, 1}, {1, 0}},
        {"Shape4 lower", {sign.left, 152}, {1, 0}, {0, 1}},
        {"Shape6 upper", {sign.left, 184}, {1, 0}, {0, 1}},
        {"Shape6 lower", {sign.left, 216}, {1, 0}, {0, 1}},
    };
    int crossed = 0;
    for (const auto& line : kLines) {
        for (POINT p = line.start; PtInRect(&sign, p) != FALSE;
             p = {p.x + line.step.x, p.y + line.step.y}) {
            if (pixels.At(p.x - line.across.x, p.y - line.across.y) == pale &&
                pixels.At(p.x + line.across.x, p.y + line.across.y) == pale) {
                EXPECT_EQ(pixels.At(p.x, p.y), RGB(0, 0x80, 0)) << line.edge;
                ++crossed;
            }
        }
    }
    EXPECT_GT(crossed, 20);
}

// Each label shows the window's painted surface, not a ground or a caption of its own: on the
// screen, and when it is asked to print itself.
TEST_F(Form1Test, LabelsShowTheWindowsSurface) {
    const auto form = LoadedForm({1998, 12, 22});
    form->Show(SW_SHOW);
    Pump(form->Window());
    const Pixels surface = Pixels::OfClient(form->Window());
    const Pixels screen = Pixels::OnScreen(form->Window());
    std::vector<HWND> labels;
    for (const char* name : {"Label1", "Label2", "Label5", "Label6", "Label12", "Label14"}) {
        labels.push_back(form->Control(name));
    }
    for (int i = 0; i < kCells; ++i) {
        labels.push_back(form->DayCell(i));
    }
    std::vector<RECT> boxes;
    for (const char* name : {"Text1", "Text2", "Text3", "Command1"}) {
        boxes.push_back(ChildRect(form->Control(name)));
    }
    for (HWND label : labels) {
        const RECT box = ChildRect(label);
        const Pixels printed = Pixels::OfClient(label);
        int differentOnScreen = 0;
        int differentPrinted = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const POINT point = {x, y};
                const bool underABox = std::any_of(
                    boxes.begin(), boxes.end(), [&](const RECT& r) { return PtInRect(&r, point); });
                differentOnScreen += !underABox && screen.At(x, y) != surface.At(x, y);
                differentPrinted += printed.At(x - box.left, y - box.top) != surface.At(x, y);
            }
        }
        EXPECT_EQ(differentOnScreen, 0) << Caption(label);
        EXPECT_EQ(differentPrinted, 0) << Caption(label);
    }
}

// A new caption shows only with the next paint of the surface: a Static control would draw its
// own grey ground and text at once, flashing on every press of the button.
TEST_F(Form1Test, ACaptionChangeWaitsForTheSurface) {
    const auto form = LoadedForm({1998, 12, 22});
    form->Show(SW_SHOW);
    Pump(form->Window());
    const RECT cell = ChildRect(form->DayCell(35));
    const Pixels before = Pixels::OnScreen(form->Window());
    form->SetDayCellCaption(35, "88");
    const auto unchanged = [&](const Pixels& pixels) {
        int same = 0;
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                same += pixels.At(x, y) == before.At(x, y);
            }
        }
        return same == (cell.right - cell.left) * (cell.bottom - cell.top);
    };
    const Pixels pixels = Pixels::OnScreen(form->Window(), false);
    EXPECT_TRUE(unchanged(pixels));
    Pump(form->Window());
    EXPECT_FALSE(unchanged(Pixels::OnScreen(form->Window())));
}

// The window paints its labels beneath them, not around its children: a new picture after a
// change of captions leaves the boxes and the button as they drew themselves.
TEST_F(Form1Test, TheBoxesAndTheButtonStayOverANewPicture) {
    const auto form = LoadedForm({1998, 12, 22});
    form->Show(SW_SHOW);
    Pump(form->Window());
    SetFocus(form->Control("Command1"));  // no text cursor blinking in a box
    Pump(form->Window());
    const Pixels before = Pixels::OnScreen(form->Window());
    for (int cell = 0; cell < kCells; ++cell) {
        form->SetDayCellCaption(cell, "88");
    }
    Pump(form->Window());
    const Pixels after = Pixels::OnScreen(form->Window());
    for (const char* name : {"Text1", "Text2", "Text3", "Command1"}) {
        const RECT box = ChildRect(form->Control(name));
        int changed = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                changed += after.At(x, y) != before.At(x, y);
            }
        }
        EXPECT_EQ(changed, 0) << name;
    }
}

TEST_F(Form1Test, VersionItemOpensTheModalAboutWindowAndTheFocusComesBack) {
    const auto form = LoadedForm();
    form->Show(SW_SHOW);
    Pump(form->Window());
    HWND text3 = form->Control("Text3");
    SetFocus(text3);

    struct Seen {
        std::wstring windowClass;
        HWND owner = nullptr;
        bool ownerEnabled = true;
        std::wstring focus;
    } seen;
    const ModalScript script(form->Window(), {[&](HWND about) {
                                 seen.windowClass = ClassName(about);
                                 seen.owner = GetWindow(about, GW_OWNER);
                                 seen.ownerEnabled = IsWindowEnabled(form->Window());
                                 seen.focus = WindowText(GetFocus());
                                 PostMessageW(about, WM_CLOSE, 0, 0);
                             }});
    PostMessageW(form->Window(), WM_COMMAND, MAKEWPARAM(Form1::kMenuVersionId, 0), 0);
    Pump(form->Window());

    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_FALSE(script.LeftOpen());
    EXPECT_EQ(seen.windowClass, L"TokimekuriForm2");
    EXPECT_EQ(seen.owner, form->Window());
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_EQ(seen.focus, L"ＯＫ");
    EXPECT_EQ(FindWindowW(L"TokimekuriForm2", nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form->Window()));
    EXPECT_EQ(GetFocus(), text3);
}

// Page Up/Down leaf by months, with Ctrl by years, keeping the day where the month has it;
// Ctrl+Home reads the clock again. Each key shows its date as a press of 表示 does, says the
// answer once a key and leaves the focus where it was, in any box or on 表示. Other keys leaf
// nothing.
TEST_F(Form1Test, PagingKeysLeafFromTheShownDateWhereverTheFocusIs) {
    const Display kJanuary2028 = {{"2028", "1", "14"}, "金曜日", "申", 6, 31};
    const Display kDecember2026 = {{"2026", "12", "14"}, "月曜日", "午", 2, 31};
    struct Case {
        std::string name;
        LocalDate today;
        const char* focus;
        std::vector<Key> keys;
        int times;
        bool held;
        Display shown;
        int answers;
    };
    std::vector<Case> cases;
    for (const char* focus : {"Text1", "Text2", "Text3", "Command1"}) {
        cases.push_back({std::string("Page Down x13 from 2026-12-14 in ") + focus,
                         {2026, 12, 14},
                         focus,
                         {{VK_NEXT}},
                         13,
                         false,
                         kJanuary2028,
                         13});
        cases.push_back({std::string("Ctrl+Page Up from 2024-02-29 in ") + focus,
                         {2024, 2, 29},
                         focus,
                         {{VK_PRIOR, true}},
                         1,
                         false,
                         {{"2023", "2", "28"}, "火曜日", "卯", 3, 28},
                         1});
        // The clock's second reading is the next day.
        cases.push_back({std::string("Ctrl+Home after two Page Downs in ") + focus,
                         {2026, 12, 14},
                         focus,
                         {{VK_NEXT}, {VK_NEXT}, {VK_HOME, true}},
                         1,
                         false,
                         {{"2026", "12", "15"}, "火曜日", "午", 2, 31},
                         3});
    }
    cases.push_back({"Page Down held for 13 repeats",
                     {2026, 12, 14},
                     "Text2",
                     {{VK_NEXT}},
                     13,
                     true,
                     kJanuary2028,
                     13});
    cases.push_back({"Page Down repeated 3 times in one message",
                     {2026, 12, 14},
                     "Text2",
                     {{VK_NEXT, false, false, 3}},
                     1,
                     true,
                     {{"2027", "3", "14"}, "日曜日", "未", 1, 31},
                     1});
    // As some programs that send keys post it: a press is at least one.
    cases.push_back({"Page Down without a count of repeats",
                     {2026, 12, 14},
                     "Text2",
                     {{VK_NEXT, false, false, 0}},
                     1,
                     false,
                     {{"2027", "1", "14"}, "木曜日", "未", 5, 31},
                     1});
    cases.push_back({"Page Up from 2027-01-14",
                     {2027, 1, 14},
                     "Text1",
                     {{VK_PRIOR}},
                     1,
                     false,
                     kDecember2026,
                     1});
    cases.push_back({"Ctrl+Page Down from 2024-02-29",
                     {2024, 2, 29},
                     "Text3",
                     {{VK_NEXT, true}},
                     1,
                     false,
                     {{"2025", "2", "28"}, "金曜日", "巳", 6, 28},
                     1});
    cases.push_back({"Shift+Page Down",
                     {2026, 12, 14},
                     "Text2",
                     {{VK_NEXT, false, true}},
                     1,
                     false,
                     kDecember2026,
                     0});
    cases.push_back({"Ctrl+Shift+Page Down",
                     {2026, 12, 14},
                     "Text2",
                     {{VK_NEXT, true, true}},
                     1,
                     false,
                     kDecember2026,
                     0});
    cases.push_back(
        {"Home alone", {2026, 12, 14}, "Command1", {{VK_HOME}}, 1, false, kDecember2026, 0});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = FormWithTurningClock(c.today);
        form->Show(SW_SHOW);
        Pump(form->Window());
        HWND focus = form->Control(c.focus);
        SetFocus(focus);
        const LiveRegionListener heard;
        const ModalScript modal(form->Window(),
                                {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});

        PressKeys(form->Window(), c.keys, c.times, c.held);

        EXPECT_EQ(Shown(*form), Showing(c.shown));
        EXPECT_EQ(AccessibleName(form->Control("Label14")), Utf16(c.shown.sign) + L"年");
        EXPECT_EQ(modal.StepsRun(), 0u) << "a modal window";
        EXPECT_EQ(GetFocus(), focus);
        EXPECT_EQ(heard.HeardSoFar().size(), static_cast<std::size_t>(c.answers));
        if (c.answers > 0 && !heard.HeardSoFar().empty()) {
            EXPECT_EQ(heard.HeardSoFar().back().name, Answer(c.shown));
            EXPECT_EQ(heard.HeardSoFar().back().focus, focus);
        }
    }
}

// From Monday 14 December 2026, a Page Down in the month box shows the month after the date the
// window last drew whole, whatever the boxes hold now.
TEST_F(Form1Test, LeafingStartsFromTheLastWholeDisplayNotTheBoxes) {
    const Display kJanuary2027 = {{"2027", "1", "14"}, "木曜日", "未", 5, 31};
    const struct {
        const char* name;
        const char* typed[3];
        bool pressed;
        Display shown;
    } kCases[] = {
        {"half-typed, not pressed", {"20", "", "3"}, false, kJanuary2027},
        {"a press that drew only the sign", {"2000", "", ""}, true, kJanuary2027},
        {"a press answered by the message box", {"x", "12", "14"}, true, kJanuary2027},
        {"a press that drew a whole month",
         {"２０００", "2", " 29"},
         true,
         {{"2000", "3", "29"}, "水曜日", "辰", 3, 31}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto form = LoadedForm({2026, 12, 14});
        form->Show(SW_SHOW);
        Pump(form->Window());
        for (int i = 0; i < 3; ++i) {
            SetText(form->Control("Text" + std::to_string(i + 1)), c.typed[i]);
        }
        if (c.pressed) {
            const ModalScript closeMessage(form->Window(),
                                           {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});
            SendMessageW(form->Control("Command1"), BM_CLICK, 0, 0);
        }
        SetFocus(form->Control("Text2"));
        const ModalScript modal(form->Window(),
                                {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});

        PressKeys(form->Window(), {{VK_NEXT}}, 1, false);

        EXPECT_EQ(Shown(*form), Showing(c.shown));
        EXPECT_EQ(modal.StepsRun(), 0u) << "a modal window";
    }
}

// Before March -32768 and after December 32767 the display cannot go: a key or a notch that
// would leaf there changes nothing, says nothing and shows no message.
TEST_F(Form1Test, NothingHappensPastTheEndsOfTheRange) {
    const struct {
        const char* name;
        LocalDate today;
        Key key;  // 0: a notch of the wheel, down with `control`, up without
    } kCases[] = {
        {"Page Up at March -32768", {-32768, 3, 5}, {VK_PRIOR}},
        {"Ctrl+Page Up in December -32768", {-32768, 12, 5}, {VK_PRIOR, true}},
        {"Ctrl+Page Up to February -32768", {-32767, 2, 10}, {VK_PRIOR, true}},
        {"a notch up at March -32768", {-32768, 3, 5}, {0, false}},
        {"Page Down at December 32767", {32767, 12, 31}, {VK_NEXT}},
        {"Ctrl+Page Down in January 32767", {32767, 1, 31}, {VK_NEXT, true}},
        {"a notch down at December 32767", {32767, 12, 31}, {0, true}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto form = LoadedForm(c.today);
        form->Show(SW_SHOW);
        Pump(form->Window());
        SetFocus(form->Control("Text1"));
        const std::vector<std::string> before = Shown(*form);
        ASSERT_EQ(before.front(), std::to_string(c.today.year));
        const LiveRegionListener heard;
        const ModalScript modal(form->Window(),
                                {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});

        if (c.key.key == 0) {
            TurnWheel(form->Window(), CellCentre(*form, 17), c.key.control ? -120 : 120, false);
            Pump(form->Window());
        } else {
            PressKeys(form->Window(), {c.key}, 1, false);
        }

        EXPECT_EQ(Shown(*form), before);
        EXPECT_TRUE(heard.Names().empty());
        EXPECT_EQ(modal.StepsRun(), 0u) << "a modal window";
    }
}

// December 2026 starts in cell 2: a click on a day with the left button chooses that day of
// the month shown, where the window is shown; a click elsewhere chooses nothing.
TEST_F(Form1Test, ClickOnADayChoosesIt) {
    const struct {
        const char* name;
        int cell;
        UINT down, up;
        const char* day;  // nullptr: nothing chosen
        const char* weekday;
    } kCases[] = {
        {"the 25th", 26, WM_LBUTTONDOWN, WM_LBUTTONUP, "25", "金曜日"},
        {"the 1st", 2, WM_LBUTTONDOWN, WM_LBUTTONUP, "1", "火曜日"},
        {"the 31st", 32, WM_LBUTTONDOWN, WM_LBUTTONUP, "31", "木曜日"},
        {"an empty cell before the 1st", 1, WM_LBUTTONDOWN, WM_LBUTTONUP, nullptr, ""},
        {"an empty cell after the 31st", 33, WM_LBUTTONDOWN, WM_LBUTTONUP, nullptr, ""},
        {"the 25th with the right button", 26, WM_RBUTTONDOWN, WM_RBUTTONUP, nullptr, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto form = LoadedForm({2026, 12, 14});
        form->Show(SW_SHOW);
        Pump(form->Window());
        HWND text1 = form->Control("Text1");
        SetFocus(text1);
        const std::vector<std::string> before = Shown(*form);
        const LiveRegionListener heard;
        const ModalScript modal(form->Window(),
                                {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});

        PostClick(CellCentre(*form, c.cell), c.down, c.up);
        Pump(form->Window());

        EXPECT_EQ(modal.StepsRun(), 0u) << "a modal window";
        EXPECT_EQ(GetFocus(), text1);
        if (c.day == nullptr) {
            EXPECT_EQ(Shown(*form), before);
            EXPECT_TRUE(heard.Names().empty());
            continue;
        }
        const Display shown = {{"2026", "12", c.day}, c.weekday, "午", 2, 31};
        EXPECT_EQ(Shown(*form), Showing(shown));
        EXPECT_EQ(heard.Names(), std::vector<std::wstring>{Answer(shown)});
    }
}

// From 14 December 2026 the wheel leafs a month for each notch of 120, down to later months,
// whether Windows gives it to the focused box or to the window under the pointer (over the
// grid: the labels let the mouse through), or a control sends it on to the window; a touchpad's
// small strokes add up to notches, and what falls short of one leafs nothing.
TEST_F(Form1Test, WheelLeafsAMonthANotch) {
    const Display kJanuary = {{"2027", "1", "14"}, "木曜日", "未", 5, 31};
    const Display kNovember = {{"2026", "11", "14"}, "土曜日", "午", 0, 30};
    const Display kDecember = {{"2026", "12", "14"}, "月曜日", "午", 2, 31};
    const struct {
        const char* name;
        const char* to;  // nullptr: the main window
        bool sent;
        std::vector<int> deltas;
        Display shown;
        int answers;
    } kCases[] = {
        {"a notch down to the focused box", "Text3", false, {-120}, kJanuary, 1},
        {"a notch up to the focused box", "Text3", false, {120}, kNovember, 1},
        {"a notch down to the window", nullptr, false, {-120}, kJanuary, 1},
        {"a notch up to the window", nullptr, false, {120}, kNovember, 1},
        {"a notch down to the button", "Command1", false, {-120}, kJanuary, 1},
        {"a notch down sent to the window", nullptr, true, {-120}, kJanuary, 1},
        {"two notches at once",
         nullptr,
         false,
         {-240},
         {{"2027", "2", "14"}, "日曜日", "未", 1, 28},
         1},
        {"three small strokes to the focused box", "Text3", false, {-40, -40, -40}, kJanuary, 1},
        {"three small strokes to the window", nullptr, false, {-40, -40, -40}, kJanuary, 1},
        {"small strokes short of a notch", "Text3", false, {-40, -40, -30}, kDecember, 0},
        {"strokes down and up again", nullptr, false, {-100, 100, -100}, kDecember, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto form = LoadedForm({2026, 12, 14});
        form->Show(SW_SHOW);
        Pump(form->Window());
        HWND text3 = form->Control("Text3");
        SetFocus(text3);
        const LiveRegionListener heard;
        const ModalScript modal(form->Window(),
                                {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }});

        HWND target = c.to == nullptr ? form->Window() : form->Control(c.to);
        for (const int delta : c.deltas) {
            TurnWheel(target, CellCentre(*form, 17), delta, c.sent);
            Pump(form->Window());
        }

        EXPECT_EQ(Shown(*form), Showing(c.shown));
        EXPECT_EQ(modal.StepsRun(), 0u) << "a modal window";
        EXPECT_EQ(GetFocus(), text3);
        EXPECT_EQ(heard.HeardSoFar().size(), static_cast<std::size_t>(c.answers));
        if (c.answers > 0 && !heard.HeardSoFar().empty()) {
            EXPECT_EQ(heard.HeardSoFar().back().name, Answer(c.shown));
        }
    }
}

// While the About window or the message box is open, no key, wheel or click that reaches the
// main window's queue leafs, nor a wheel turn or a key sent straight to the window or its box.
TEST_F(Form1Test, NothingLeafsUnderAModalWindow) {
    for (const bool about : {true, false}) {
        SCOPED_TRACE(about ? "About window" : "input-error message box");
        const auto form = LoadedForm({2026, 12, 14});
        form->Show(SW_SHOW);
        Pump(form->Window());
        HWND window = form->Window();
        HWND text2 = form->Control("Text2");
        if (!about) {
            SetText(form->Control("Text1"), "x");
        }
        SetFocus(text2);
        const std::vector<std::string> before = Shown(*form);
        const POINT cell = CellCentre(*form, 26);
        std::vector<std::string> underModal;
        const LiveRegionListener heard;

        const ModalScript script(window, {[&](HWND) {
                                              for (HWND to : {text2, window}) {
                                                  PostMessageW(to, WM_KEYDOWN, VK_NEXT, 1);
                                                  TurnWheel(to, cell, -120, false);
                                              }
                                              HoldModifiers(true, false);
                                              PostMessageW(text2, WM_KEYDOWN, VK_HOME, 1);
                                              PostClick(cell, WM_LBUTTONDOWN, WM_LBUTTONUP);
                                              POINT client = cell;
                                              ScreenToClient(window, &client);
                                              PostMessageW(window, WM_LBUTTONDOWN, 0,
                                                           MAKELPARAM(client.x, client.y));
                                              SendMessageW(text2, WM_KEYDOWN, VK_NEXT, 1);
                                              TurnWheel(window, cell, -120, true);
                                          },
                                          [&](HWND modal) {
                                              HoldModifiers(false, false);
                                              underModal = Shown(*form);
                                              PostMessageW(modal, WM_CLOSE, 0, 0);
                                          }});
        if (about) {
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(Form1::kMenuVersionId, 0), 0);
        } else {
            PostMessageW(form->Control("Command1"), BM_CLICK, 0, 0);
        }
        Pump(window);

        EXPECT_EQ(script.StepsRun(), 2u);
        EXPECT_FALSE(script.LeftOpen());
        EXPECT_EQ(underModal, before);
        EXPECT_EQ(Shown(*form), before);
        EXPECT_TRUE(heard.Names().empty());
        EXPECT_TRUE(IsWindowEnabled(window));
    }
}

}  // namespace
