#include "month_paging.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>

std::ostream& operator<<(std::ostream& out, const CalendarDate& date) {
    return out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

enum class Step { Months, Years };

constexpr std::optional<CalendarDate> kNone = std::nullopt;

const struct {
    CalendarDate from;
    Step step;
    int count;
    std::optional<CalendarDate> to;
} kCases[] = {
    // The day kept, or shortened to the new month's last.
    {{2026, 12, 14}, Step::Months, 1, CalendarDate{2027, 1, 14}},
    {{2027, 1, 14}, Step::Months, -1, CalendarDate{2026, 12, 14}},
    {{2026, 12, 14}, Step::Months, 13, CalendarDate{2028, 1, 14}},
    {{2028, 1, 14}, Step::Months, -13, CalendarDate{2026, 12, 14}},
    {{2026, 12, 14}, Step::Months, 0, CalendarDate{2026, 12, 14}},
    {{2024, 1, 31}, Step::Months, 1, CalendarDate{2024, 2, 29}},
    {{2023, 1, 31}, Step::Months, 1, CalendarDate{2023, 2, 28}},
    {{2024, 3, 31}, Step::Months, -1, CalendarDate{2024, 2, 29}},
    {{2024, 5, 31}, Step::Months, 1, CalendarDate{2024, 6, 30}},
    {{2024, 8, 31}, Step::Months, -25, CalendarDate{2022, 7, 31}},
    {{2024, 10, 31}, Step::Months, 4, CalendarDate{2025, 2, 28}},
    {{2024, 2, 29}, Step::Years, 1, CalendarDate{2025, 2, 28}},
    {{2024, 2, 29}, Step::Years, -1, CalendarDate{2023, 2, 28}},
    {{2024, 2, 29}, Step::Years, 4, CalendarDate{2028, 2, 29}},
    {{2000, 2, 29}, Step::Years, 100, CalendarDate{2100, 2, 28}},
    {{1600, 2, 29}, Step::Years, 400, CalendarDate{2000, 2, 29}},
    {{2024, 12, 31}, Step::Years, 1, CalendarDate{2025, 12, 31}},
    // Year 0 is a leap year between -1 and 1; negative years keep the same rule.
    {{0, 1, 31}, Step::Months, 1, CalendarDate{0, 2, 29}},
    {{1, 2, 28}, Step::Years, -1, CalendarDate{0, 2, 28}},
    {{0, 12, 31}, Step::Months, 1, CalendarDate{1, 1, 31}},
    {{0, 1, 15}, Step::Months, -1, CalendarDate{-1, 12, 15}},
    {{-1, 1, 31}, Step::Months, 1, CalendarDate{-1, 2, 28}},
    {{-4, 2, 29}, Step::Years, 1, CalendarDate{-3, 2, 28}},
    {{-4, 2, 29}, Step::Years, -396, CalendarDate{-400, 2, 29}},
    {{-100, 1, 31}, Step::Months, 1, CalendarDate{-100, 2, 28}},
    {{-1, 12, 31}, Step::Months, -24, CalendarDate{-3, 12, 31}},
    // The last month, December 32767.
    {{32767, 11, 30}, Step::Months, 1, CalendarDate{32767, 12, 30}},
    {{32767, 1, 31}, Step::Months, 11, CalendarDate{32767, 12, 31}},
    {{32767, 1, 31}, Step::Months, 12, kNone},
    {{32767, 12, 31}, Step::Months, 1, kNone},
    {{32766, 12, 31}, Step::Years, 1, CalendarDate{32767, 12, 31}},
    {{32767, 1, 1}, Step::Years, 1, kNone},
    // The first month, March -32768.
    {{-32768, 4, 30}, Step::Months, -1, CalendarDate{-32768, 3, 30}},
    {{-32768, 3, 1}, Step::Months, -1, kNone},
    {{-32767, 3, 1}, Step::Years, -1, CalendarDate{-32768, 3, 1}},
    {{-32767, 2, 28}, Step::Years, -1, kNone},
    {{-32767, 1, 1}, Step::Months, -1, CalendarDate{-32768, 12, 1}},
    {{-32767, 1, 1}, Step::Months, -10, CalendarDate{-32768, 3, 1}},
    {{-32767, 1, 1}, Step::Months, -11, kNone},
    // The whole range in one jump, and jumps far beyond it.
    {{-32768, 3, 31}, Step::Months, 786429, CalendarDate{32767, 12, 31}},
    {{32767, 12, 31}, Step::Months, -786429, CalendarDate{-32768, 3, 31}},
    {{-32768, 3, 31}, Step::Months, 786430, kNone},
    {{2026, 12, 14}, Step::Months, INT_MAX, kNone},
    {{2026, 12, 14}, Step::Months, INT_MIN, kNone},
    {{2026, 12, 14}, Step::Years, INT_MAX, kNone},
    {{2026, 12, 14}, Step::Years, INT_MIN, kNone},
    // No date the display cannot show is leafed from.
    {{2023, 2, 29}, Step::Months, 1, kNone},
    {{2024, 13, 1}, Step::Months, -1, kNone},
    {{2024, 0, 1}, Step::Months, 1, kNone},
    {{2024, 4, 0}, Step::Months, 1, kNone},
    {{-32768, 2, 28}, Step::Months, 1, kNone},
};

TEST(MonthPaging, shouldKeepOrShortenTheDayAndRefuseToLeafPastTheEnds) {
    for (const auto& c : kCases) {
        const std::optional<CalendarDate> to =
            c.step == Step::Months ? AddMonths(c.from, c.count) : AddYears(c.from, c.count);
        EXPECT_EQ(to, c.to) << c.from << (c.step == Step::Months ? " months " : " years ")
                            << c.count;
    }
}

}  // namespace
