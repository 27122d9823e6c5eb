// Runs the display action on three fuzzed entry texts against a view that records what it is
// told, and checks that the window ends in one of the states the action allows, with the sign,
// the weekday name and the grid checked against std::chrono.
//
// Input: year text '\n' month text '\n' day text; the day text keeps any further '\n'.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "calendar_view.h"
#include "display_oracle.h"
#include "show_calendar.h"

namespace {

using display_oracle::DisplayState;
using display_oracle::EntryTexts;

// A caption the action never writes, to tell an untouched label from a rewritten one.
constexpr std::string_view kUntouched = "\x01untouched";

EntryTexts Split(std::string_view input) {
    const auto take = [&input]() {
        const std::size_t newline = input.find('\n');
        std::string field(input.substr(0, newline));
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
        return field;
    };
    EntryTexts texts;
    texts.year = take();
    texts.month = take();
    texts.day = std::string(input);
    return texts;
}

DisplayState Untouched() {
    DisplayState state;
    state.sign = kUntouched;
    state.weekday = kUntouched;
    state.cells.fill(std::string(kUntouched));
    return state;
}

class RecordingView final : public CalendarView {
  public:
    explicit RecordingView(EntryTexts texts) : state(Untouched()), texts_(std::move(texts)) {}

    std::string YearText() const override { return texts_.year; }
    std::string MonthText() const override { return texts_.month; }
    std::string DayText() const override { return texts_.day; }

    void SetZodiacCaption(std::string_view text) override { state.sign = text; }
    void SetWeekdayCaption(std::string_view text) override { state.weekday = text; }
    void SetDayCellCaption(int index, std::string_view text) override {
        if (index < 0 || index >= kDayCellCount) {
            std::fprintf(stderr, "show_calendar_fuzzer: cell index %d out of range\n", index);
            std::abort();
        }
        state.cells[static_cast<std::size_t>(index)] = text;
    }
    void ShowMessage(std::string_view prompt, std::string_view title) override {
        ++state.messages;
        state.prompt = prompt;
        state.title = title;
    }

    DisplayState state;

  private:
    EntryTexts texts_;
};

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

[[noreturn]] void Fail(const EntryTexts& texts, const std::string& what) {
    std::fprintf(stderr, "show_calendar_fuzzer: %s\n  year \"%s\" month \"%s\" day \"%s\"\n",
                 what.c_str(), Escaped(texts.year).c_str(), Escaped(texts.month).c_str(),
                 Escaped(texts.day).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const EntryTexts texts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    RecordingView view(texts);
    try {
        ShowCalendar(view);
    } catch (...) {
        Fail(texts, "an exception left ShowCalendar");
    }
    const std::string wrong = display_oracle::CheckRun(texts, Untouched(), view.state);
    if (!wrong.empty()) {
        Fail(texts, wrong);
    }
    return 0;
}
