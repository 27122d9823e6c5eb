#pragma once

#include <cstdint>

// The working date, shared by the display action, the weekday computation and the start-up
// prefill. Each use loads it afresh, so what it holds between uses matters to no one.
namespace Module1 {

extern std::int16_t calYear;   // lowered by 1 by the January/February shift
extern std::int16_t calMonth;  // raised by 12 by the January/February shift
extern std::int16_t calDay;    // never shifted

}  // namespace Module1
