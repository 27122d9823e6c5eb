// Runs the display action on three fuzzed entry texts against a view that records what it is
// told, and checks that the window ends in one of the states the action allows, with the sign,
// the weekday name and the grid checked against std::chrono.
//
// Input: year text '\n' month text '\n' day text; the day text keeps any further '\n'.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calendar_view.h"
#include "input_error.h"
#include "numeric_text.h"
#include "show_calendar.h"

namespace {

constexpr std::string_view kPrompt = "正しい年月日を入力して下さい。";
constexpr std::string_view kTitle = "トキメクリ";

// A caption the action never writes, to tell an untouched label from a rewritten one.
constexpr std::string_view kUntouched = "\x01untouched";

// Indexed by the year's remainder of 12 taken toward minus infinity.
constexpr std::array<std::string_view, 12> kSigns = {
    "申", "酉", "戌", "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未",
};
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日",
};

struct Texts {
    std::string year, month, day;
};

Texts Split(std::string_view input) {
    Texts texts;
    const auto take = [&input]() {
        const std::size_t newline = input.find('\n');
        std::string field(input.substr(0, newline));
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
        return field;
    };
    texts.year = take();
    texts.month = take();
    texts.day = std::string(input);
    return texts;
}

class RecordingView final : public CalendarView {
  public:
    explicit RecordingView(Texts texts) : texts_(std::move(texts)) {
        cells.fill(std::string(kUntouched));
    }

    std::string YearText() const override { return texts_.year; }
    std::string MonthText() const override { return texts_.month; }
    std::string DayText() const override { return texts_.day; }

    void SetZodiacCaption(std::string_view text) override { sign = text; }
    void SetWeekdayCaption(std::string_view text) override { weekday = text; }
    void SetDayCellCaption(int index, std::string_view text) override {
        if (index < 0 || index >= kDayCellCount) {
            std::fprintf(stderr, "show_calendar_fuzzer: cell index %d out of range\n", index);
            std::abort();
        }
        cells[static_cast<std::size_t>(index)] = text;
    }
    void ShowMessage(std::string_view shownPrompt, std::string_view shownTitle) override {
        ++messages;
        prompt = shownPrompt;
        title = shownTitle;
    }

    std::string sign{kUntouched};
    std::string weekday{kUntouched};
    std::array<std::string, kDayCellCount> cells;
    int messages = 0;
    std::string prompt, title;

  private:
    Texts texts_;
};

// The state a run must leave: nothing (with the message), the sign alone, or everything.
struct Expected {
    enum class State { kUnchangedWithMessage, kSignOnly, kFull } state;
    std::string_view sign;
    std::string_view weekday;
    int firstCell = 0;
    int lastDay = 0;
};

template <typename Convert>
auto Try(Convert convert, std::string_view text) -> std::optional<decltype(convert(text))> {
    try {
        return convert(text);
    } catch (const InputError&) {
        return std::nullopt;
    }
}

std::string_view SignOf(std::int32_t year) {
    const std::int32_t remainder = ((year % 12) + 12) % 12;
    return kSigns[static_cast<std::size_t>(remainder)];
}

// std::chrono stops at year -32767; the Gregorian cycle repeats every 400 years, so -32768
// takes the weekdays and month lengths of -32368.
std::chrono::year ChronoYear(int year) {
    return std::chrono::year(year == -32768 ? year + 400 : year);
}

Expected Expect(const Texts& texts) {
    using State = Expected::State;
    const auto year32 = Try(TextToInt32, texts.year);
    if (!year32) {
        return {State::kUnchangedWithMessage, {}, {}};
    }
    if (texts.month.empty() || texts.day.empty()) {
        return {State::kSignOnly, SignOf(*year32), {}};
    }
    const auto year = Try(TextToInt16, texts.year);
    const auto month = Try(TextToInt16, texts.month);
    const auto day = Try(TextToInt16, texts.day);
    if (!year || !month || !day || *month < 1 || *month > 12) {
        return {State::kUnchangedWithMessage, {}, {}};
    }
    namespace chr = std::chrono;
    const chr::year_month ym = ChronoYear(*year) / chr::month(static_cast<unsigned>(*month));
    const int lastDay = static_cast<int>(unsigned((ym / chr::last).day()));
    // The weekday formula moves January and February into the previous year, which year
    // -32768 does not have in 16 bits.
    if (*day < 1 || *day > lastDay || (*year == -32768 && *month <= 2)) {
        return {State::kUnchangedWithMessage, {}, {}};
    }
    const auto weekdayOf = [&ym](int d) {
        const chr::weekday wd{chr::sys_days(ym / chr::day(static_cast<unsigned>(d)))};
        return static_cast<int>(wd.c_encoding());  // 0 = Sunday
    };
    return {State::kFull, SignOf(*year), kWeekdayNames[static_cast<std::size_t>(weekdayOf(*day))],
            weekdayOf(1), lastDay};
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] void Fail(const Texts& texts, const char* what) {
    std::fprintf(stderr, "show_calendar_fuzzer: %s\n  year \"%s\" month \"%s\" day \"%s\"\n", what,
                 Escaped(texts.year).c_str(), Escaped(texts.month).c_str(),
                 Escaped(texts.day).c_str());
    std::abort();
}

bool GridUntouched(const RecordingView& view) {
    for (const std::string& cell : view.cells) {
        if (cell != kUntouched) {
            return false;
        }
    }
    return true;
}

void Check(const Texts& texts, const RecordingView& view, const Expected& expected) {
    const auto require = [&texts](bool condition, const char* what) {
        if (!condition) {
            Fail(texts, what);
        }
    };
    switch (expected.state) {
        case Expected::State::kUnchangedWithMessage:
            require(view.messages == 1, "expected exactly one message");
            require(view.prompt == kPrompt && view.title == kTitle, "wrong message text");
            require(view.sign == kUntouched, "sign changed on an input error");
            require(view.weekday == kUntouched, "weekday changed on an input error");
            require(GridUntouched(view), "grid changed on an input error");
            return;
        case Expected::State::kSignOnly:
            require(view.messages == 0, "message shown for an unfinished entry");
            require(view.sign == expected.sign, "wrong sign for an unfinished entry");
            require(view.weekday == kUntouched, "weekday changed for an unfinished entry");
            require(GridUntouched(view), "grid changed for an unfinished entry");
            return;
        case Expected::State::kFull:
            require(view.messages == 0, "message shown for a valid date");
            require(view.sign == expected.sign, "wrong sign");
            require(view.weekday == expected.weekday, "wrong weekday name");
            for (int cell = 0; cell < CalendarView::kDayCellCount; ++cell) {
                const int dayNumber = cell - expected.firstCell + 1;
                const std::string want = dayNumber >= 1 && dayNumber <= expected.lastDay
                                             ? std::to_string(dayNumber)
                                             : std::string();
                require(view.cells[static_cast<std::size_t>(cell)] == want, "wrong grid");
            }
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Texts texts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    RecordingView view(texts);
    try {
        ShowCalendar(view);
    } catch (...) {
        Fail(texts, "an exception left ShowCalendar");
    }
    Check(texts, view, Expect(texts));
    return 0;
}
