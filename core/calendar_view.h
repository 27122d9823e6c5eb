#pragma once

#include <string>
#include <string_view>

// What the display action needs of the main window. Texts are UTF-8.
class CalendarView {
  public:
    static constexpr int kDayCellCount = 37;

    virtual ~CalendarView() = default;

    virtual std::string YearText() const = 0;
    virtual std::string MonthText() const = 0;
    virtual std::string DayText() const = 0;

    virtual void SetZodiacCaption(std::string_view text) = 0;
    virtual void SetWeekdayCaption(std::string_view text) = 0;
    // index runs from 0 (first row, Sunday) to 36.
    virtual void SetDayCellCaption(int index, std::string_view text) = 0;

    // A modal message box with one OK button and no icon; returns when it has been closed.
    virtual void ShowMessage(std::string_view prompt, std::string_view title) = 0;
};
