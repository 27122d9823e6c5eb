#include "module1.h"

namespace Module1 {

std::int16_t calYear = 0;
std::int16_t calMonth = 0;
std::int16_t calDay = 0;

}  // namespace Module1
