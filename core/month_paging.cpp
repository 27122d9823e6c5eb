#include "month_paging.h"

#include <algorithm>

#include "calendar.h"

namespace {

// Months are counted as year * 12 + (month - 1), in 64 bits so that no count of months or years
// an int holds can overflow. The first and the last month the display can show:
constexpr std::int64_t kFirstMonth = -32768 * 12 + 2;  // March -32768
constexpr std::int64_t kLastMonth = 32767 * 12 + 11;   // December 32767
// Added to a month count within the ends, makes it count from January -32768, never negative.
constexpr std::int64_t kFromJanuaryOfFirstYear = 32768 * 12;

static_assert(kFirstMonth == -393214 && kLastMonth == 393215);

bool Exists(CalendarDate date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> MoveByMonths(CalendarDate date, std::int64_t months) {
    const std::int64_t from = std::int64_t{date.year} * 12 + (date.month - 1);
    if (!Exists(date) || from < kFirstMonth) {
        return std::nullopt;
    }
    const std::int64_t to = from + months;
    if (to < kFirstMonth || to > kLastMonth) {
        return std::nullopt;
    }
    const std::int64_t fromJanuary = to + kFromJanuaryOfFirstYear;          // [2, 786431]
    const auto year = static_cast<std::int16_t>(fromJanuary / 12 - 32768);  // [-32768, 32767]
    const auto month = static_cast<std::int16_t>(fromJanuary % 12 + 1);     // [1, 12]
    const auto day =
        static_cast<std::int16_t>(std::min<int>(date.day, DaysInMonth(year, month)));  // [1, 31]
    return CalendarDate{year, month, day};
}

}  // namespace

std::optional<CalendarDate> AddMonths(CalendarDate date, int months) {
    return MoveByMonths(date, months);
}

std::optional<CalendarDate> AddYears(CalendarDate date, int years) {
    return MoveByMonths(date, std::int64_t{years} * 12);
}
