#include "calendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "input_error.h"
#include "module1.h"

namespace {

void LoadWorkingDate(int year, int month, int day) {
    Module1::calYear = static_cast<std::int16_t>(year);
    Module1::calMonth = static_cast<std::int16_t>(month);
    Module1::calDay = static_cast<std::int16_t>(day);
}

struct WeekdayCase {
    int year, month, day;
    int weekday;
};

const WeekdayCase kWeekdayCases[] = {
    {1998, 12, 22, 2},
    {2000, 1, 1, 6},
    {2000, 2, 29, 2},
    {1900, 3, 1, 4},
    {1582, 10, 15, 5},
    {1970, 1, 1, 4},
    {2024, 1, 1, 1},
    {1, 1, 1, 1},
    {0, 3, 1, 3},
    {-1, 12, 31, 5},
    {-32768, 3, 1, 1},  // a negative sum, -40704
    {32767, 12, 31, 0},
    // Out-of-range days and months continue the count.
    {2024, 3, 0, 4},   // as 2024-02-29
    {2023, 13, 1, 1},  // as 2024-01-01
    {2023, 0, 1, 4},   // as 2022-12-01
    {2024, 2, -32768, 2},
    {2024, 1259, 1, 2},   // the highest month the 16-bit month term holds
    {2024, -1272, 1, 2},  // the lowest
};

TEST(WeekdayNumber, shouldGiveTheWeekdayOfEachWorkedExample) {
    for (const WeekdayCase& c : kWeekdayCases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        LoadWorkingDate(c.year, c.month, c.day);
        EXPECT_EQ(WeekdayNumber(), c.weekday);
    }
}

TEST(WeekdayNumber, shouldShiftJanuaryAndFebruaryInPlace) {
    LoadWorkingDate(2000, 2, 29);
    WeekdayNumber();
    EXPECT_EQ(Module1::calYear, 1999);
    EXPECT_EQ(Module1::calMonth, 14);
    EXPECT_EQ(Module1::calDay, 29);
}

TEST(WeekdayNumber, shouldFailWhereASixteenBitStepWouldWrap) {
    const WeekdayCase kOverflows[] = {
        {-32768, 1, 1, 0},   {-32768, 2, 28, 0},  {2024, 1260, 1, 0},
        {2024, -1273, 1, 0}, {2024, 32767, 1, 0}, {2024, -32768, 1, 0},
    };
    for (const WeekdayCase& c : kOverflows) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        LoadWorkingDate(c.year, c.month, c.day);
        EXPECT_THROW(WeekdayNumber(), InputError);
    }
}

TEST(WeekdayNumber, shouldLeaveTheRaisedMonthWhenTheYearShiftFails) {
    LoadWorkingDate(-32768, 1, 1);
    EXPECT_THROW(WeekdayNumber(), InputError);
    EXPECT_EQ(Module1::calMonth, 13);
    EXPECT_EQ(Module1::calYear, -32768);
}

TEST(WeekdayName, shouldNameEveryWeekdayAndTakeAnyOtherNumberForSaturday) {
    const struct {
        int n;
        std::string_view name;
    } kCases[] = {
        {0, "日曜日"}, {1, "月曜日"}, {2, "火曜日"},  {3, "水曜日"}, {4, "木曜日"},
        {5, "金曜日"}, {6, "土曜日"}, {-1, "土曜日"}, {7, "土曜日"}, {INT_MIN, "土曜日"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(WeekdayName(c.n), c.name) << c.n;
    }
}

// -2147483646 is where a remainder taken as y - floor(y / 12) * 12 would overflow.
TEST(ZodiacSign, shouldGiveEveryYearItsSignCountingDownThroughNegativeYears) {
    const struct {
        const char* year;
        std::string_view sign;
    } kCases[] = {
        {"1998", "寅"},        {"2000", "辰"},        {"2024", "辰"},     {"1900", "子"},
        {"0", "申"},           {"11", "未"},          {"12", "申"},       {"-12", "申"},
        {"-1", "未"},          {"-13", "未"},         {"-11", "酉"},      {"-32768", "子"},
        {"32767", "卯"},       {"40000", "子"},       {"２０２６", "午"}, {"2147483647", "卯"},
        {"-2147483648", "子"}, {"-2147483646", "寅"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ZodiacSign(c.year), c.sign) << c.year;
    }
}

TEST(ZodiacSign, shouldFailOnAYearThatIsNotA32BitNumber) {
    for (const char* year : {"", "x", "2147483648", "1998.0", " "}) {
        EXPECT_THROW(ZodiacSign(year), InputError) << '"' << year << '"';
    }
}

TEST(LastDayOfMonth, shouldGiveTheLengthOfTheMonthTheTextHolds) {
    const struct {
        const char* month;
        const char* year;
        std::optional<int> lastDay;
    } kCases[] = {
        {"1", "2023", 31},
        {"4", "2024", 30},
        {"12", "1998", 31},
        {"2", "1900", 28},
        {"2", "2000", 29},
        {"2", "2024", 29},
        {"2", "2023", 28},
        {"2", "-100", 28},
        {"2", "-400", 29},
        {"2", "0", 29},
        {"2", "-4", 29},
        {"2", "40000", 29},
        // Other spellings of a month are that month.
        {"02", "2024", 29},
        {"02", "2023", 28},
        {"+2", "2024", 29},
        {"２", "2024", 29},
        {"2.0", "2024", 29},
        {" 9 ", "2024", 30},
        // Values that are no month have no last day.
        {"13", "2023", std::nullopt},
        {"0", "2023", std::nullopt},
        {"-2", "2024", std::nullopt},
        {"2.5", "2024", std::nullopt},
        {"1e9", "2024", std::nullopt},
        // The year is read only for February.
        {"12", "x", 31},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(LastDayOfMonth(c.month, c.year), c.lastDay) << c.month << " " << c.year;
    }
}

TEST(LastDayOfMonth, shouldFailOnAMonthOrFebruaryYearThatIsNotANumber) {
    const struct {
        const char* month;
        const char* year;
    } kCases[] = {{"x", "2024"}, {"", "2024"}, {"2", "x"}, {"2", "2147483648"}};
    for (const auto& c : kCases) {
        EXPECT_THROW(LastDayOfMonth(c.month, c.year), InputError) << c.month << " " << c.year;
    }
}

}  // namespace
