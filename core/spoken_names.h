#pragma once

#include <string>
#include <string_view>

#include "show_calendar.h"

// The words screen readers are given for what the display writes, beyond the captions drawn.
// Every front end names its labels and announces a press with these.

// A day cell read with its weekday, as the grid's column gives it; an empty cell has no name.
//   SpokenDayName(0, "13") == "13日 日曜日"      SpokenDayName(5, "") == ""
std::string SpokenDayName(int cell, std::string_view caption);

// The sign read as the year's sign; no sign, no name.
//   SpokenSignName("午") == "午年"
std::string SpokenSignName(std::string_view caption);

// What a press of the display action says to the user who cannot see it: the whole date, or
// the sign alone for an unfinished entry; nothing for a press that failed, whose message box
// says it.
//   SpokenAnswer({Drawn::Whole, "辰", "火曜日", {2000, 2, 29}}) == "2000年2月29日 火曜日、辰年"
//   SpokenAnswer({Drawn::Sign, "午"}) == "午年"       SpokenAnswer({}) == ""
std::string SpokenAnswer(const DisplayOutcome& outcome);
