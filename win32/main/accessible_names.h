#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "accessible_annotations.h"
#include "calendar_view.h"
#include "live_region.h"

// What screen readers read of the main window's values, beyond the captions drawn: each day with
// its weekday (「13日 日曜日」, an empty cell nothing), the sign as a year's sign (「午年」), the
// weekday under its caption (「曜日 火曜日」); and, after a press of the Display button that
// shows a date, the answer, announced once and politely, the focus staying on the button
// (「2000年2月29日 火曜日、辰年」). The window tells it each caption it sets, and when its labels
// are made; the names are given to the labels by annotation, all at once after each display.
//   names.SetWeekdayCaption("火曜日");  // ...and the sign and the cells, as the display sets them
//   names.PressEnded(SpokenAnswer(ShowCalendar(view)));
class AccessibleNames {
  public:
    static constexpr int kCells = CalendarView::kDayCellCount;

    AccessibleNames() = default;
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // The labels, once their controls are made; the region of the answers is made with them.
    void LabelsMade(HWND window, HWND weekday, HWND sign, const std::array<HWND, kCells>& cells);

    void SetZodiacCaption(std::string_view text);
    void SetWeekdayCaption(std::string_view text);
    void SetDayCellCaption(int index, std::string_view text);

    // After one press of the Display button: names the labels and announces answer, the
    // display action's answer; an empty one (a failed press, which its message box tells)
    // is not announced.
    void PressEnded(std::string_view answer);

  private:
    // A label's control, its caption, and the name last given to the control.
    struct Label {
        HWND window = nullptr;
        std::string caption;
        std::wstring named;
    };

    // Gives every label whose name is not yet what its caption asks for its name.
    void NameLabels();
    void Name(Label& label, const std::wstring& name);

    AccessibleAnnotations annotations_;
    std::unique_ptr<LiveRegion> answer_;
    Label weekday_;
    Label sign_;
    std::array<Label, kCells> cells_;
};
