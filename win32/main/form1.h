#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "accessible_names.h"
#include "calendar_view.h"
#include "form1_fonts.h"
#include "form1_layout.h"
#include "month_paging.h"
#include "paging_input.h"
#include "show_calendar.h"
#include "surface_picture.h"
#include "window_colours.h"

// A local date as the clock gives it.
struct LocalDate {
    int year;
    int month;
    int day;
};

// The main window: three entry boxes, the Display button, the weekday name, the twelve-year
// sign and the month grid, placed from form1_layout.h at the window's DPI. Every caption is a
// Static control of its own, so that screen readers read it, and the boxes are named by the
// label just above each in the z-order; the window paints the ground, the shapes, the lines and
// all captions in their paint order into one picture that each label shows its part of. The
// labels that name the boxes are made with them; the others, which show nothing of their own,
// once the window has painted itself for the first time (or when asked for), so that the window
// appears without waiting for 47 more controls. Page Up/Down, with Ctrl, Ctrl+Home, the wheel
// and a click on a day leaf through the calendar, wherever the focus is (the message loop hands
// their keys and the wheel to the window first, see DispatchForWindow).
//   Form1 form1(instance, Today);
//   form1.Form_Load();
//   form1.Show(SW_SHOWDEFAULT);  // centred on its monitor's work area; closing it quits
class Form1 final : public CalendarView {
  public:
    // Makes the hidden window and its controls; clock gives today's date to Form_Load and to
    // Ctrl+Home.
    Form1(HINSTANCE instance, std::function<LocalDate()> clock);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    HWND Window() const { return window_; }

    // The control of a layout name ("Text1", "Label14"...), or the day cell Label13(index); a
    // label not yet made is made now.
    HWND Control(std::string_view name);
    HWND DayCell(int index);

    // Fills the boxes with today's date and draws its display; run once, before the first show.
    void Form_Load();
    void Show(int showCommand);

    std::string YearText() const override;
    std::string MonthText() const override;
    std::string DayText() const override;
    void SetZodiacCaption(std::string_view text) override;
    void SetWeekdayCaption(std::string_view text) override;
    void SetDayCellCaption(int index, std::string_view text) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;

    // Paints the window's surface: the ground, the labels, the shapes and the lines in their
    // paint order, in the colours of the theme in force or in `colours`. The boxes and the
    // button are windows of their own above it.
    void PaintContent(HDC dc) const;
    void PaintContent(HDC dc, const WindowColours& colours) const;

    static constexpr int kMenuVersionId = 200;  // mnuver

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam);
    static WNDPROC staticProc_;  // the Static class's own procedure, which LabelProc calls on

    BOOL OnCreate(HWND window, LPCREATESTRUCTW create);
    void OnCommand(HWND window, int id, HWND control, UINT code);
    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnPaint(HWND window);
    void OnDestroy(HWND window);
    void OnLButtonDown(HWND window, BOOL doubleClick, int x, int y, UINT keys);
    // A notch of the wheel down shows the next month, up the previous one.
    void OnMouseWheel(HWND window, int x, int y, int delta, UINT keys);
    // A key or a wheel turn for the window or one of its controls, before the control has it.
    bool OnPreviewInput(const MSG& message);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnThemeChanged();

    void Command1_Click();
    void mnuver_Click();

    // Writes the date into the boxes as at start-up and shows it as a press of 表示 does; none
    // (past the ends of the range), or a modal window open, leaves everything as it is.
    void ShowDate(std::optional<CalendarDate> date);
    // Handles a key that leafs through the calendar, pressed `repeats` times; false for any
    // other key.
    bool PageByKey(WPARAM key, int repeats);
    // The date the clock gives now.
    CalendarDate Today() const;

    // What the window paints of each label: its caption as last set, where it lies, and its
    // control once made, with the text the control holds.
    struct LabelPicture {
        Form1* form = nullptr;
        form1_layout::ControlSpec spec{};
        int id = 0;
        std::wstring caption;
        std::wstring windowText;
        RECT box{};
        HWND window = nullptr;
        bool cut = false;  // the control has a region, cut where a box or the button lies
    };

    void CreateControls();
    // Makes the controls of the labels that have none, each placed, in the order of the layout.
    void CreateLabelWindows();
    void CreateLabelWindow(LabelPicture& label);
    void PlaceLabelWindow(LabelPicture& label);
    void ApplyDpi(int dpi);
    void SetCaption(LabelPicture& label, std::string_view text);
    // ShowCalendar, with the window shown anew once at its end; returns what it drew. A whole
    // display makes its date the one the window shows.
    DisplayOutcome ShowCalendarOnce();
    void PaintSurface(HDC dc, const WindowColours& colours) const;
    void CopySurface(HWND label, HDC dc, const RECT& area);

    HINSTANCE instance_;
    std::function<LocalDate()> clock_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::map<std::string_view, HWND> controls_;  // the boxes and the button
    HWND Text1 = nullptr;
    HWND Text2 = nullptr;
    HWND Text3 = nullptr;
    HWND Command1 = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window was deactivated
    Form1Fonts fonts_;

    // The labels by layout name, and the day cells Label13 by index.
    std::map<std::string_view, LabelPicture> labels_;
    std::array<LabelPicture, kDayCellCount> Label13;
    LabelPicture* Label1 = nullptr;
    LabelPicture* Label14 = nullptr;
    bool labelWindowsMade_ = false;
    AccessibleNames accessibleNames_;  // what screen readers read of the values, and the answer

    // The painted surface, painted again after any caption, DPI or theme change.
    SurfacePicture surface_{[this](HDC dc) { PaintContent(dc); }};
    bool showingCalendar_ = false;
    // The date of the last whole display, from which the window leafs on: not the boxes, which
    // may hold half-typed text.
    CalendarDate shown_;
    WheelNotches wheelNotches_;
};
