#include "spoken_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(SpokenNames, shouldReadEachDayWithItsColumnsWeekday) {
    const struct {
        int cell;
        const char* caption;
        const char* name;
    } kCases[] = {
        {0, "13", "13日 日曜日"},   // first row, first column
        {6, "5", "5日 土曜日"},     // first row, last column
        {7, "8", "8日 日曜日"},     // the next row starts on Sunday again
        {36, "31", "31日 月曜日"},  // the last cell
        {3, "", ""},                // an empty cell is not a day
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SpokenDayName(c.cell, c.caption), c.name) << "cell " << c.cell;
    }
}

TEST(SpokenNames, shouldReadTheSignAsTheYearsSign) {
    EXPECT_EQ(SpokenSignName("午"), "午年");
    EXPECT_EQ(SpokenSignName(""), "");
}
