#include "show_calendar.h"

#include <optional>
#include <string>

#include "calendar.h"
#include "calendar_view.h"
#include "input_error.h"
#include "module1.h"
#include "numeric_text.h"

namespace {

constexpr std::string_view kInputErrorPrompt = "正しい年月日を入力して下さい。";
constexpr std::string_view kInputErrorTitle = "トキメクリ";

// Everything one full display writes, computed before the first write so that a failure
// leaves the window as it was.
struct Display {
    std::string_view sign;
    std::string_view weekdayName;
    CalendarDate date;
    int firstCell = 0;
    int lastDay = 0;
};

// Loads the year and month of the working date; the caller sets the day.
void LoadYearAndMonth(std::string_view year, std::string_view month) {
    Module1::calYear = TextToInt16(year);
    Module1::calMonth = TextToInt16(month);
}

Display ComputeDisplay(std::string_view sign, std::string_view year, std::string_view month,
                       std::string_view day) {
    LoadYearAndMonth(year, month);
    Module1::calDay = TextToInt16(day);

    // A date that does not exist is bad input, not a grid of 37 numbered days.
    if (Module1::calMonth < 1 || Module1::calMonth > 12) {
        throw InputError();
    }
    const std::optional<int> lastDay = LastDayOfMonth(month, year);
    if (!lastDay || Module1::calDay < 1 || Module1::calDay > *lastDay) {
        throw InputError();
    }

    Display display;
    display.sign = sign;
    // Before the shift moves the working date.
    display.date = {Module1::calYear, Module1::calMonth, Module1::calDay};
    display.weekdayName = WeekdayName(WeekdayNumber());
    display.lastDay = *lastDay;

    // The shift has moved the working date, so day 1 reloads it from the texts.
    LoadYearAndMonth(year, month);
    Module1::calDay = 1;
    display.firstCell = WeekdayNumber();  // [0, 6]
    return display;
}

void Draw(CalendarView& view, const Display& display) {
    view.SetZodiacCaption(display.sign);
    view.SetWeekdayCaption(display.weekdayName);
    for (int cell = 0; cell < CalendarView::kDayCellCount; ++cell) {
        view.SetDayCellCaption(cell, "");
    }
    // firstCell + lastDay - 1 <= 6 + 31 - 1 = 36: every month fits the grid.
    for (int dayNumber = 1; dayNumber <= display.lastDay; ++dayNumber) {
        view.SetDayCellCaption(display.firstCell + dayNumber - 1, std::to_string(dayNumber));
    }
}

}  // namespace

DisplayOutcome ShowCalendar(CalendarView& view) {
    try {
        const std::string year = view.YearText();
        const std::string_view sign = ZodiacSign(year);

        const std::string month = view.MonthText();
        const std::string day = view.DayText();
        if (month.empty() || day.empty()) {
            // An unfinished entry: show the new year's sign and wait for the rest.
            view.SetZodiacCaption(sign);
            return {DisplayOutcome::Drawn::Sign, std::string(sign), {}, {}};
        }
        const Display display = ComputeDisplay(sign, year, month, day);
        Draw(view, display);
        return {DisplayOutcome::Drawn::Whole, std::string(display.sign),
                std::string(display.weekdayName), display.date};
    } catch (const InputError&) {
        view.ShowMessage(kInputErrorPrompt, kInputErrorTitle);
    }
    return {};
}
