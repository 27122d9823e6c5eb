#include "numeric_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input_error.h"

namespace {

// What each conversion gives for one text; nullopt means it throws InputError.
struct ConversionCase {
    std::string text;
    std::optional<std::int16_t> int16;
    std::optional<std::int32_t> int32;
    std::optional<double> real;
};

constexpr auto kFails = std::nullopt;

const ConversionCase kCases[] = {
    // Plain decimal integers, as the start-up writes them and users type them.
    {"2", 2, 2, 2.0},
    {"02", 2, 2, 2.0},
    {"1998", 1998, 1998, 1998.0},
    {"-12", -12, -12, -12.0},
    {"+7", 7, 7, 7.0},
    {"0", 0, 0, 0.0},
    {"-0", 0, 0, 0.0},
    {"000000000000000000000000000000000000000012", 12, 12, 12.0},
    // Range limits.
    {"32767", 32767, 32767, 32767.0},
    {"-32768", -32768, -32768, -32768.0},
    {"32768", kFails, 32768, 32768.0},
    {"-32769", kFails, -32769, -32769.0},
    {"2147483647", kFails, 2147483647, 2147483647.0},
    {"-2147483648", kFails, -2147483647 - 1, -2147483648.0},
    {"2147483648", kFails, kFails, 2147483648.0},
    {"-2147483649", kFails, kFails, -2147483649.0},
    {"99999999999999999999999999", kFails, kFails, 1e26},
    // Whole numbers around the most digits a double holds exactly.
    {"999999999999999", kFails, kFails, 999999999999999.0},
    {"-0000999999999999999", kFails, kFails, -999999999999999.0},
    {"9007199254740993", kFails, kFails, 9007199254740992.0},
    // Blanks around the number: space, tab, ideographic space.
    {" 12 ", 12, 12, 12.0},
    {"\t12\t", 12, 12, 12.0},
    {"\u300012\u3000", 12, 12, 12.0},
    // Full-width digits and signs, and the minus sign.
    {"１９９８", 1998, 1998, 1998.0},
    {"－１２", -12, -12, -12.0},
    {"＋３", 3, 3, 3.0},
    {"\u221212", -12, -12, -12.0},
    {"１2", 12, 12, 12.0},
    // Fractions and exponents are numbers only for TextToDouble.
    {"2.0", kFails, kFails, 2.0},
    {"2.5", kFails, kFails, 2.5},
    {"２．５", kFails, kFails, 2.5},
    {"1e3", kFails, kFails, 1000.0},
    {"1E-2", kFails, kFails, 0.01},
    {"-1.5e+1", kFails, kFails, -15.0},
    {"1e999", kFails, kFails, kFails},
    // Not numbers for any conversion.
    {"", kFails, kFails, kFails},
    {" ", kFails, kFails, kFails},
    {"\u3000", kFails, kFails, kFails},
    {"x", kFails, kFails, kFails},
    {"12x", kFails, kFails, kFails},
    {"1 2", kFails, kFails, kFails},
    {"--1", kFails, kFails, kFails},
    {"+-1", kFails, kFails, kFails},
    {"-", kFails, kFails, kFails},
    {"- 1", kFails, kFails, kFails},
    {".5", kFails, kFails, kFails},
    {"5.", kFails, kFails, kFails},
    {"1e", kFails, kFails, kFails},
    {"1,000", kFails, kFails, kFails},
    {"0x10", kFails, kFails, kFails},
    {"inf", kFails, kFails, kFails},
    {"nan", kFails, kFails, kFails},
    {"١٢", kFails, kFails, kFails},  // Arabic-Indic digits are not ours
    {"12\n", kFails, kFails, kFails},
    {std::string("1\0"
                 "2",
                 3),
     kFails, kFails, kFails},
    // Invalid UTF-8: a lone continuation byte, a truncated sequence, an overlong '1'.
    {"1\x80", kFails, kFails, kFails},
    {"\xEF\xBC", kFails, kFails, kFails},
    {"\xC0\xB1", kFails, kFails, kFails},
    {"\xED\xA0\x80"
     "1",
     kFails, kFails, kFails},  // an encoded UTF-16 surrogate
};

template <typename Convert, typename Expected>
void ExpectConversion(Convert convert, const std::string& text, const Expected& expected,
                      const char* name) {
    SCOPED_TRACE(std::string(name) + " of \"" + text + "\"");
    if (expected) {
        EXPECT_EQ(convert(text), *expected);
    } else {
        EXPECT_THROW(convert(text), InputError);
    }
}

TEST(NumericText, shouldConvertEachTextAsTheTableSays) {
    for (const ConversionCase& c : kCases) {
        ExpectConversion(TextToInt16, c.text, c.int16, "TextToInt16");
        ExpectConversion(TextToInt32, c.text, c.int32, "TextToInt32");
        ExpectConversion(TextToDouble, c.text, c.real, "TextToDouble");
    }
}

TEST(NumericText, shouldRejectOverlongNumbersWithoutOverflow) {
    const std::string tenThousandNines(10000, '9');
    EXPECT_THROW(TextToInt16(tenThousandNines), InputError);
    EXPECT_THROW(TextToInt32("-" + tenThousandNines), InputError);
    EXPECT_THROW(TextToDouble(tenThousandNines), InputError);
    EXPECT_EQ(TextToInt16(std::string(10000, '0') + "7"), 7);
}

}  // namespace
