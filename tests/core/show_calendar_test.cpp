#include "show_calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar_view.h"
#include "spoken_names.h"

namespace {

constexpr std::string_view kPrompt = "正しい年月日を入力して下さい。";
constexpr std::string_view kTitle = "トキメクリ";

// A view that records what the display action leaves on the window. It starts with an old
// display on it, so that a run that changes nothing can be told from one that clears.
class RecordingView : public CalendarView {
  public:
    RecordingView(std::string year, std::string month, std::string day)
        : year_(std::move(year)), month_(std::move(month)), day_(std::move(day)) {
        cells.fill("old");
    }

    std::string YearText() const override { return year_; }
    std::string MonthText() const override { return month_; }
    std::string DayText() const override { return day_; }
    void SetZodiacCaption(std::string_view text) override { sign = text; }
    void SetWeekdayCaption(std::string_view text) override { weekday = text; }
    void SetDayCellCaption(int index, std::string_view text) override {
        cells.at(static_cast<std::size_t>(index)) = text;
    }
    void ShowMessage(std::string_view prompt, std::string_view title) override {
        messages.push_back({std::string(prompt), std::string(title)});
    }

    std::string sign = "old";
    std::string weekday = "old";
    std::array<std::string, kDayCellCount> cells;
    std::vector<std::pair<std::string, std::string>> messages;

  private:
    std::string year_, month_, day_;
};

// The grid of a month of lastDay days starting in firstCell.
std::array<std::string, CalendarView::kDayCellCount> Grid(int firstCell, int lastDay) {
    std::array<std::string, CalendarView::kDayCellCount> cells;
    for (int day = 1; day <= lastDay; ++day) {
        cells.at(static_cast<std::size_t>(firstCell + day - 1)) = std::to_string(day);
    }
    return cells;
}

std::string Describe(const RecordingView& view, const char* y, const char* m, const char* d) {
    return std::string("year \"") + y + "\" month \"" + m + "\" day \"" + d + "\" -> messages " +
           std::to_string(view.messages.size());
}

TEST(ShowCalendar, shouldDrawSignWeekdayAndMonthForADateThatExists) {
    const struct {
        const char *year, *month, *day;
        std::string_view sign, weekday;
        int firstCell, lastDay;
    } kCases[] = {
        {"1998", "12", "22", "寅", "火曜日", 2, 31},
        {"1998", "8", "15", "寅", "土曜日", 6, 31},  // the month ends in cell 36
        {"2000", "2", "29", "辰", "火曜日", 2, 29},
        {"2000", "1", "5", "辰", "水曜日", 6, 31},
        {"2024", "2", "29", "辰", "木曜日", 4, 29},
        {"1999", "2", "1", "卯", "月曜日", 1, 28},
        {"1900", "2", "1", "子", "木曜日", 4, 28},
        {"1999", "02", "1", "卯", "月曜日", 1, 28},  // a leading zero is still February
        {"２０００", "２", "２９", "辰", "火曜日", 2, 29},
        {" 2000 ", "+2", "\u300029", "辰", "火曜日", 2, 29},
        {"-12", "1", "1", "申", "金曜日", 5, 31},
        {"-1", "12", "31", "未", "金曜日", 3, 31},  // every negative year has a sign
        {"-32768", "3", "1", "子", "月曜日", 1, 31},
        {"32767", "12", "31", "卯", "日曜日", 5, 31},
    };
    for (const auto& c : kCases) {
        RecordingView view(c.year, c.month, c.day);
        ShowCalendar(view);
        SCOPED_TRACE(Describe(view, c.year, c.month, c.day));
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(view.sign, c.sign);
        EXPECT_EQ(view.weekday, c.weekday);
        EXPECT_EQ(view.cells, Grid(c.firstCell, c.lastDay));
    }
}

TEST(ShowCalendar, shouldShowOnlyTheNewSignWhileTheMonthOrDayIsEmpty) {
    const struct {
        const char *year, *month, *day;
    } kCases[] = {{"2000", "", "1"}, {"2000", "2", ""}, {"2000", "", ""}, {"2000", "x", ""}};
    for (const auto& c : kCases) {
        RecordingView view(c.year, c.month, c.day);
        ShowCalendar(view);
        SCOPED_TRACE(Describe(view, c.year, c.month, c.day));
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(view.sign, "辰");
        EXPECT_EQ(view.weekday, "old");
        EXPECT_EQ(view.cells, RecordingView("", "", "").cells);
    }
}

TEST(ShowCalendar, shouldShowOneMessageAndChangeNothingForInputThatIsNoDate) {
    const struct {
        const char *year, *month, *day;
    } kCases[] = {
        {"", "2", "1"},                             // no year
        {"", "", ""},                               // nothing at all
        {"x", "1", "1"},                            // a year that is not a number
        {"32768", "1", "1"},                        // a year past 16 bits
        {"-32768", "1", "1"},                       // January of the first year overflows the shift
        {"-32768", "2", "28"}, {"1998", "x", "1"},  // a month that is not a number
        {"1998", " ", "1"},                         // blanks are not empty, and not a number
        {"1998", "2.0", "1"},                       // a fraction is not a whole month
        {"1998", "12", "x"},                        // a day that is not a number
        {"1998", "13", "1"},                        // months that do not exist
        {"1998", "0", "1"},    {"1998", "5000", "1"},
        {"1998", "12", "40"},  // days that do not exist
        {"1998", "12", "0"},   {"1998", "12", "-1"},
        {"1999", "2", "29"},  // February 29 outside a leap year
        {"1900", "2", "29"},   {"2023", "4", "31"},
    };
    for (const auto& c : kCases) {
        RecordingView view(c.year, c.month, c.day);
        const auto cellsBefore = view.cells;
        ShowCalendar(view);
        SCOPED_TRACE(Describe(view, c.year, c.month, c.day));
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].first, kPrompt);
        EXPECT_EQ(view.messages[0].second, kTitle);
        EXPECT_EQ(view.sign, "old");
        EXPECT_EQ(view.weekday, "old");
        EXPECT_EQ(view.cells, cellsBefore);
    }
}

// A view whose texts the test can change between runs, as a user edits the boxes.
class EditableView : public RecordingView {
  public:
    EditableView() : RecordingView("", "", "") {}
    std::string YearText() const override { return year; }
    std::string MonthText() const override { return month; }
    std::string DayText() const override { return day; }
    std::string year, month, day;
};

TEST(ShowCalendar, shouldRedrawTheWholeMonthAfterAFailedRun) {
    EditableView view;
    view.year = "1998", view.month = "12", view.day = "22";
    ShowCalendar(view);
    view.month = "13";
    ShowCalendar(view);
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.cells, Grid(2, 31));  // the failed run left December as it was

    view.year = "2000", view.month = "2", view.day = "29";
    ShowCalendar(view);
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.sign, "辰");
    EXPECT_EQ(view.weekday, "火曜日");
    EXPECT_EQ(view.cells, Grid(2, 29));  // no day of December is left behind
}

}  // namespace

// The answer a press gives is what it drew: the whole date with the numbers as the display read
// them, the sign alone for an unfinished entry, nothing for bad input.
TEST(ShowCalendar, shouldAnswerWithWhatItDrew) {
    const struct {
        const char *year, *month, *day;
        DisplayOutcome::Drawn drawn;
        const char* answer;
    } kCases[] = {
        {"2000", "2", "29", DisplayOutcome::Drawn::Whole, "2000年2月29日 火曜日、辰年"},
        {"２０００", " 02 ", "＋29", DisplayOutcome::Drawn::Whole, "2000年2月29日 火曜日、辰年"},
        {"-1", "12", "31", DisplayOutcome::Drawn::Whole, "-1年12月31日 金曜日、未年"},
        {"2026", "", "14", DisplayOutcome::Drawn::Sign, "午年"},
        {"2026", "12", "", DisplayOutcome::Drawn::Sign, "午年"},
        {"", "12", "14", DisplayOutcome::Drawn::Nothing, ""},
        {"2026", "x", "14", DisplayOutcome::Drawn::Nothing, ""},
        {"2026", "2", "29", DisplayOutcome::Drawn::Nothing, ""},  // no such day
    };
    for (const auto& c : kCases) {
        RecordingView view(c.year, c.month, c.day);
        const DisplayOutcome outcome = ShowCalendar(view);
        const std::string where = Describe(view, c.year, c.month, c.day);
        EXPECT_EQ(outcome.drawn, c.drawn) << where;
        EXPECT_EQ(SpokenAnswer(outcome), c.answer) << where;
    }
}
