#pragma once

#include <cstdint>
#include <optional>

// Leafing through the calendar from the date the window shows, a month or a year at a time.

// A date as the display shows it: the year, the month 1..12 and the day of that month.
struct CalendarDate {
    std::int16_t year = 0;
    std::int16_t month = 1;
    std::int16_t day = 1;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The date `months` months later (earlier when negative), its day shortened to the new month's
// last day. None past the ends of what the display can show, after December 32767 and before
// March -32768 (the weekday of January and February -32768 takes a 16-bit step out of range),
// and none from a date that does not exist or lies outside those ends.
//   AddMonths({2024, 1, 31}, 1) == CalendarDate{2024, 2, 29}
//   AddMonths({2026, 12, 14}, 13) == CalendarDate{2028, 1, 14}
//   AddMonths({32767, 12, 1}, 1) == std::nullopt
std::optional<CalendarDate> AddMonths(CalendarDate date, int months);

// The same month `years` years later, shortened and refused as by AddMonths.
//   AddYears({2024, 2, 29}, 1) == CalendarDate{2025, 2, 28}
std::optional<CalendarDate> AddYears(CalendarDate date, int years);
