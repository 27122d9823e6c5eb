#pragma once

// What one run of ShowCalendar may leave on the window, worked out apart from the core's
// arithmetic: std::chrono gives the weekdays and month lengths. Shared by the fuzzer and the
// soak test. Only the entry conversions come from the core; their own fuzzer checks them.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar_view.h"
#include "input_error.h"
#include "numeric_text.h"

namespace display_oracle {

inline constexpr std::string_view kPrompt = "正しい年月日を入力して下さい。";
inline constexpr std::string_view kTitle = "トキメクリ";

// Indexed by the year's remainder of 12 taken toward minus infinity.
inline constexpr std::array<std::string_view, 12> kSigns = {
    "申", "酉", "戌", "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未",
};
inline constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日",
};

struct EntryTexts {
    std::string year, month, day;
};

// The captions of the window, and the messages one run showed.
struct DisplayState {
    std::string sign;
    std::string weekday;
    std::array<std::string, CalendarView::kDayCellCount> cells;
    int messages = 0;
    std::string prompt, title;  // of the last message
};

// Nothing changes and one message shows; or only the sign changes; or everything is redrawn.
struct ExpectedRun {
    enum class End { kMessage, kSignOnly, kFull } end;
    std::string_view sign;
    std::string_view weekday;
    int firstCell = 0;
    int lastDay = 0;
};

template <typename Convert>
auto TryConvert(Convert convert, std::string_view text) -> std::optional<decltype(convert(text))> {
    try {
        return convert(text);
    } catch (const InputError&) {
        return std::nullopt;
    }
}

inline std::string_view SignOf(std::int32_t year) {
    const std::int32_t remainder = ((year % 12) + 12) % 12;
    return kSigns[static_cast<std::size_t>(remainder)];
}

// std::chrono stops at year -32767; the Gregorian cycle repeats every 400 years, so -32768
// takes the weekdays and month lengths of -32368.
inline std::chrono::year ChronoYear(int year) {
    return std::chrono::year(year == -32768 ? year + 400 : year);
}

inline ExpectedRun Expect(const EntryTexts& texts) {
    using End = ExpectedRun::End;
    const auto year32 = TryConvert(TextToInt32, texts.year);
    if (!year32) {
        return {End::kMessage, {}, {}};
    }
    if (texts.month.empty() || texts.day.empty()) {
        return {End::kSignOnly, SignOf(*year32), {}};
    }
    const auto year = TryConvert(TextToInt16, texts.year);
    const auto month = TryConvert(TextToInt16, texts.month);
    const auto day = TryConvert(TextToInt16, texts.day);
    if (!year || !month || !day || *month < 1 || *month > 12) {
        return {End::kMessage, {}, {}};
    }
    namespace chr = std::chrono;
    const chr::year_month ym = ChronoYear(*year) / chr::month(static_cast<unsigned>(*month));
    const int lastDay = static_cast<int>(unsigned((ym / chr::last).day()));
    // The weekday formula moves January and February into the previous year, which year
    // -32768 does not have in 16 bits.
    if (*day < 1 || *day > lastDay || (*year == -32768 && *month <= 2)) {
        return {End::kMessage, {}, {}};
    }
    const auto weekdayOf = [&ym](int d) {
        const chr::weekday wd{chr::sys_days(ym / chr::day(static_cast<unsigned>(d)))};
        return static_cast<int>(wd.c_encoding());  // 0 = Sunday
    };
    return {End::kFull, SignOf(*year), kWeekdayNames[static_cast<std::size_t>(weekdayOf(*day))],
            weekdayOf(1), lastDay};
}

// Empty when a run on texts may turn before into after, else what is wrong.
inline std::string CheckRun(const EntryTexts& texts, const DisplayState& before,
                            const DisplayState& after) {
    const ExpectedRun expected = Expect(texts);
    const bool sameWeekdayAndGrid = after.weekday == before.weekday && after.cells == before.cells;
    switch (expected.end) {
        case ExpectedRun::End::kMessage:
            if (after.messages != 1) {
                return "expected exactly one message, got " + std::to_string(after.messages);
            }
            if (after.prompt != kPrompt || after.title != kTitle) {
                return "wrong message text";
            }
            if (after.sign != before.sign || !sameWeekdayAndGrid) {
                return "the window changed on an input error";
            }
            return {};
        case ExpectedRun::End::kSignOnly:
            if (after.messages != 0) {
                return "message shown for an unfinished entry";
            }
            if (after.sign != expected.sign) {
                return "wrong sign for an unfinished entry";
            }
            if (!sameWeekdayAndGrid) {
                return "weekday or grid changed for an unfinished entry";
            }
            return {};
        case ExpectedRun::End::kFull:
            if (after.messages != 0) {
                return "message shown for a date that exists";
            }
            if (after.sign != expected.sign) {
                return "wrong sign";
            }
            if (after.weekday != expected.weekday) {
                return "wrong weekday name";
            }
            for (int cell = 0; cell < CalendarView::kDayCellCount; ++cell) {
                const int dayNumber = cell - expected.firstCell + 1;
                const std::string want = dayNumber >= 1 && dayNumber <= expected.lastDay
                                             ? std::to_string(dayNumber)
                                             : std::string();
                if (after.cells[static_cast<std::size_t>(cell)] != want) {
                    return "wrong caption in cell " + std::to_string(cell);
                }
            }
            return {};
    }
    return "unreachable";
}

}  // namespace display_oracle
