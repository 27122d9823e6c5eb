// Every date of every 16-bit year against std::chrono as an independent oracle.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar.h"
#include "input_error.h"
#include "module1.h"

namespace {

namespace chrono = std::chrono;

// chrono's years stop at -32767; the Gregorian cycle repeats every 400 years, whose
// 146097 days are a whole number of weeks, so year -32768 is checked through -32368.
chrono::year OracleYear(int year) {
    return chrono::year{year == -32768 ? year + 400 : year};
}

TEST(WeekdaySweep, shouldMatchTheOracleForEveryDateOfEverySixteenBitYear) {
    int mismatches = 0;
    for (int year = -32768; year <= 32767; ++year) {
        const std::string yearText = std::to_string(year);
        for (unsigned month = 1; month <= 12; ++month) {
            const chrono::year_month ym{OracleYear(year), chrono::month{month}};
            const int lastDay = static_cast<int>(unsigned{(ym / chrono::last).day()});
            const int firstWeekday =
                static_cast<int>(chrono::weekday{chrono::sys_days{ym / 1}}.c_encoding());

            const auto computedLast = LastDayOfMonth(std::to_string(month), yearText);
            if (computedLast != lastDay && ++mismatches <= 10) {
                ADD_FAILURE() << "last day of " << year << "-" << month;
            }
            if (year == -32768 && month <= 2) {
                continue;  // checked below: the January/February shift overflows
            }
            for (int day = 1; day <= lastDay; ++day) {
                Module1::calYear = static_cast<std::int16_t>(year);
                Module1::calMonth = static_cast<std::int16_t>(month);
                Module1::calDay = static_cast<std::int16_t>(day);
                const int expected = (firstWeekday + day - 1) % 7;
                if (WeekdayNumber() != expected && ++mismatches <= 10) {
                    ADD_FAILURE() << "weekday of " << year << "-" << month << "-" << day;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(WeekdaySweep, shouldFailForEveryDayOfJanuaryAndFebruaryOfTheFirstYear) {
    for (int month = 1; month <= 2; ++month) {
        for (int day = 1; day <= (month == 1 ? 31 : 29); ++day) {
            Module1::calYear = -32768;
            Module1::calMonth = static_cast<std::int16_t>(month);
            Module1::calDay = static_cast<std::int16_t>(day);
            EXPECT_THROW(WeekdayNumber(), InputError) << month << "-" << day;
        }
    }
}

}  // namespace
