#include "numeric_text.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "input_error.h"

namespace {

// Decodes one UTF-8 sequence at text[pos]; nullopt for anything that is not well-formed
// (overlong forms, surrogates, values past U+10FFFF, truncated sequences).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos < static_cast<std::size_t>(length)) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return cp;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// The digit's value for ASCII and full-width digits, else -1.
int DigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'\uFF10' && c <= U'\uFF19') {
        return static_cast<int>(c - U'\uFF10');
    }
    return -1;
}

// '+' or '-' for the accepted sign characters, else 0.
char SignOf(char32_t c) {
    switch (c) {
        case U'+':
        case U'\uFF0B':
            return '+';
        case U'-':
        case U'\u2212':
        case U'\uFF0D':
            return '-';
        default:
            return 0;
    }
}

bool IsDecimalPoint(char32_t c) {
    return c == U'.' || c == U'\uFF0E';
}

// A number text in ASCII form ("-12", "2.5e+3"), ready for from_chars. whole is false when
// the text has a fraction or an exponent.
struct NormalisedNumber {
    std::string ascii;
    bool whole = true;
};

std::optional<NormalisedNumber> Normalise(std::string_view text) {
    std::u32string cps;
    cps.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = DecodeUtf8(text, pos);
        if (!cp) {
            return std::nullopt;
        }
        cps.push_back(*cp);
    }
    std::size_t i = 0;
    std::size_t end = cps.size();
    while (i < end && IsBlank(cps[i])) {
        ++i;
    }
    while (end > i && IsBlank(cps[end - 1])) {
        --end;
    }

    NormalisedNumber number;
    const auto takeDigits = [&]() {
        const std::size_t start = i;
        for (int d; i < end && (d = DigitValue(cps[i])) >= 0; ++i) {
            number.ascii.push_back(static_cast<char>('0' + d));
        }
        return i > start;
    };
    const auto takeSign = [&]() {
        if (i < end && SignOf(cps[i]) != 0) {
            number.ascii.push_back(SignOf(cps[i++]));
        }
    };

    takeSign();
    if (!takeDigits()) {
        return std::nullopt;
    }
    if (i < end && IsDecimalPoint(cps[i])) {
        ++i;
        number.ascii.push_back('.');
        number.whole = false;
        if (!takeDigits()) {
            return std::nullopt;
        }
    }
    if (i < end && (cps[i] == U'e' || cps[i] == U'E')) {
        ++i;
        number.ascii.push_back('e');
        number.whole = false;
        takeSign();
        if (!takeDigits()) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }
    return number;
}

// Integer value of a whole number text, failing outside [lowest, highest].
template <typename Int>
Int TextToInteger(std::string_view text) {
    const auto number = Normalise(text);
    if (!number || !number->whole) {
        throw InputError();
    }
    std::string_view digits = number->ascii;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Magnitudes are capped just past the range, so ten thousand digits cannot overflow.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<Int>::max()} + 2;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kCap) {
            magnitude = kCap;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        throw InputError();
    }
    return static_cast<Int>(value);
}

}  // namespace

std::int16_t TextToInt16(std::string_view text) {
    return TextToInteger<std::int16_t>(text);
}

std::int32_t TextToInt32(std::string_view text) {
    return TextToInteger<std::int32_t>(text);
}

double TextToDouble(std::string_view text) {
    const auto number = Normalise(text);
    if (!number) {
        throw InputError();
    }
    // from_chars takes no '+' and, unlike strtod, ignores the process locale.
    std::string_view ascii = number->ascii;
    bool negative = false;
    if (ascii.front() == '+' || ascii.front() == '-') {
        negative = ascii.front() == '-';
        ascii.remove_prefix(1);
    }
    // A whole number of up to 15 significant digits is exact in a double. Such texts, the only
    // ones the start-up writes, skip the general parser, whose library code every start would
    // otherwise page in (64 KiB of libstdc++ with GCC 12).
    if (number->whole) {
        const std::size_t first = ascii.find_first_not_of('0');
        const std::string_view significant =
            first == std::string_view::npos ? std::string_view() : ascii.substr(first);
        if (significant.size() <= 15) {
            std::int64_t magnitude = 0;
            for (const char c : significant) {
                magnitude = magnitude * 10 + (c - '0');
            }
            const auto whole = static_cast<double>(magnitude);
            return negative ? -whole : whole;
        }
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        throw InputError();
    }
    return negative ? -value : value;
}
