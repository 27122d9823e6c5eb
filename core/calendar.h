#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Calendar arithmetic on the proleptic Gregorian calendar with a year 0. Failures throw
// InputError.

// The sign of the twelve-year animal cycle of the year text, one UTF-8 character of
// "申酉戌亥子丑寅卯辰巳午未" picked by the year's remainder of 12 taken toward minus infinity, so
// every year has its sign: ZodiacSign("1998") == "寅", ZodiacSign("-1") == "未".
std::string_view ZodiacSign(std::string_view yearText);

// The weekday (0 = Sunday .. 6 = Saturday) of the working date in Module1, by Zeller's
// congruence. Shifts January and February to months 13 and 14 of the previous year in place.
// Every 16-bit step is checked and throws instead of wrapping: January and February of year
// -32768, and months outside -1272..1259, fail. Days and months out of their ranges continue
// the count (day 0 is the last day of the previous month; month 13 is January of next year).
int WeekdayNumber();

// "日曜日" for 0 .. "金曜日" for 5; any other number gives "土曜日".
std::string_view WeekdayName(int n);

// The length of the month whose value the month text holds, in the year of the year text:
// 31, 30, 28 or 29, or none for a value that is not a whole number from 1 to 12. The year
// text is read only for February. LastDayOfMonth("02", "2024") == 29.
std::optional<int> LastDayOfMonth(std::string_view monthText, std::string_view yearText);

// The length of month 1..12 of the year: 31, 30, 28 or 29. DaysInMonth(2024, 2) == 29,
// DaysInMonth(-100, 2) == 28.
int DaysInMonth(std::int32_t year, int month);
