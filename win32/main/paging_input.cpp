#include "paging_input.h"

#include <cstdint>

namespace {

bool Held(int key) {
    return GetKeyState(key) < 0;
}

}  // namespace

std::optional<PagingStep> PagingKey(WPARAM key) {
    if (Held(VK_SHIFT) || Held(VK_MENU)) {
        return std::nullopt;
    }
    const bool control = Held(VK_CONTROL);
    const PagingStep::Kind step = control ? PagingStep::Kind::Years : PagingStep::Kind::Months;
    switch (key) {
        case VK_PRIOR:
            return PagingStep{step, -1};
        case VK_NEXT:
            return PagingStep{step, 1};
        case VK_HOME:
            if (control) {
                return PagingStep{PagingStep::Kind::Today, 0};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

int WheelNotches::Add(int delta) {
    // In 64 bits, so that no delta overflows.
    const std::int64_t total = std::int64_t{remainder_} - delta;
    remainder_ = static_cast<int>(total % WHEEL_DELTA);
    return static_cast<int>(total / WHEEL_DELTA);
}
