#include "calendar.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "input_error.h"
#include "module1.h"
#include "numeric_text.h"

namespace {

// The sign of every year whose floor remainder of 12 is the index.
constexpr std::array<std::string_view, 12> kSigns = {
    "申", "酉", "戌", "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未",
};

constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日",
};

// Lengths of months 1..12 outside leap years.
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One step of 16-bit arithmetic: the value, or InputError where a 16-bit register would wrap.
constexpr std::int16_t Checked16(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        throw InputError();
    }
    return static_cast<std::int16_t>(value);
}

// Quotient and remainder taken toward minus infinity.
constexpr std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
// From the truncated remainder, so that no product can overflow near the ends of the range.
constexpr std::int32_t FloorMod(std::int32_t a, std::int32_t b) {
    const std::int32_t r = a % b;
    return (r != 0 && (r < 0) != (b < 0)) ? r + b : r;
}

static_assert(FloorDiv(-1, 4) == -1 && FloorDiv(-32768, 100) == -328 && FloorDiv(7, 4) == 1);
static_assert(FloorMod(-1, 7) == 6 && FloorMod(-13, 12) == 11 && FloorMod(-24, 12) == 0);
static_assert(FloorMod(-2147483647 - 1, 12) == 4 && FloorMod(2147483647, 12) == 7);

constexpr bool IsLeapYear(std::int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

static_assert(IsLeapYear(2000) && IsLeapYear(0) && IsLeapYear(-4) && IsLeapYear(-400));
static_assert(!IsLeapYear(1900) && !IsLeapYear(-100) && !IsLeapYear(2023));

}  // namespace

std::string_view ZodiacSign(std::string_view yearText) {
    const std::int32_t year = TextToInt32(yearText);
    return kSigns[static_cast<std::size_t>(FloorMod(year, 12))];
}

int WeekdayNumber() {
    using Module1::calDay;
    using Module1::calMonth;
    using Module1::calYear;

    // January and February count as months 13 and 14 of the previous year. The month is
    // raised first; year -32768 then fails with the month already raised.
    if (calMonth <= 2) {
        calMonth = Checked16(calMonth + 12);  // [-32756, 14]
        calYear = Checked16(calYear - 1);     // [-32768, 32766]; fails for -32768
    }
    // 26 * month + 16 in 16 bits: the shifted month must lie in -1260..1259.
    const std::int16_t product = Checked16(26 * std::int32_t{calMonth});  // [-32760, 32734]
    const std::int16_t monthTerm = Checked16(product + 16);               // [-32744, 32750]

    const std::int32_t y = calYear;
    const std::int32_t w = y                          // [-32768, 32767]
                           + FloorDiv(y, 4)           // [-8192, 8191]
                           - FloorDiv(y, 100)         // [-328, 327]
                           + FloorDiv(y, 400)         // [-82, 81]
                           + FloorDiv(monthTerm, 10)  // [-3275, 3275]
                           + calDay;                  // [-32768, 32767]
    return static_cast<int>(FloorMod(w, 7));          // [0, 6]
}

std::string_view WeekdayName(int n) {
    // Every number that is none of 0..5 is Saturday.
    return (n >= 0 && n <= 5) ? kWeekdayNames[static_cast<std::size_t>(n)] : kWeekdayNames[6];
}

std::optional<int> LastDayOfMonth(std::string_view monthText, std::string_view yearText) {
    const double month = TextToDouble(monthText);
    if (!(month >= 1 && month <= 12) || month != std::floor(month)) {
        return std::nullopt;
    }
    const int index = static_cast<int>(month) - 1;
    if (month == 2 && IsLeapYear(TextToInt32(yearText))) {
        return 29;
    }
    return kMonthLengths[static_cast<std::size_t>(index)];
}

int DaysInMonth(std::int32_t year, int month) {
    if (month == 2 && IsLeapYear(year)) {
        return 29;
    }
    return kMonthLengths[static_cast<std::size_t>(month - 1)];
}
