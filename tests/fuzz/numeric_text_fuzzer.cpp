// Feeds arbitrary bytes to the three entry conversions and checks that they agree: the
// display action relies on every text TextToInt16 accepts converting to the same value in the
// other two.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "display_oracle.h"
#include "numeric_text.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "numeric_text_fuzzer: %s\n", what);
    std::abort();
}

void Require(bool condition, const char* what) {
    if (!condition) {
        Fail(what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int16_t> i16 = display_oracle::TryConvert(TextToInt16, text);
    const std::optional<std::int32_t> i32 = display_oracle::TryConvert(TextToInt32, text);
    const std::optional<double> real = display_oracle::TryConvert(TextToDouble, text);

    if (text.empty()) {
        Require(!i16 && !i32 && !real, "an empty text converted");
    }
    if (i16) {
        Require(i32 && *i32 == *i16, "TextToInt32 disagrees with TextToInt16");
        Require(real && *real == *i16, "TextToDouble disagrees with TextToInt16");
    }
    if (i32) {
        Require(real && *real == *i32, "TextToDouble disagrees with TextToInt32");
        const bool fits16 = *i32 >= std::numeric_limits<std::int16_t>::min() &&
                            *i32 <= std::numeric_limits<std::int16_t>::max();
        Require(i16.has_value() == fits16, "TextToInt16 range differs from TextToInt32's value");
    } else {
        Require(!i16, "TextToInt16 accepts what TextToInt32 rejects");
    }
    if (real) {
        Require(std::isfinite(*real), "TextToDouble gave an infinity or NaN");
    }
    return 0;
}
