#pragma once

#include <cstdint>
#include <string_view>

// Entry conversions from a box text (UTF-8) to a number; each throws InputError.
//
// One grammar serves all three: optional blanks (space, tab, U+3000) around the number, an
// optional sign (+ - U+2212 U+FF0B U+FF0D), then one or more digits, ASCII or full-width
// (U+FF10..U+FF19). TextToDouble also takes a fraction ("." or U+FF0E, then digits) and an
// exponent (e or E, optional sign, digits). Empty, blank-only and invalid UTF-8 texts fail.
// Every text TextToInt16 accepts, the other two accept with the same value.
//
//   TextToInt16("１９９８") == 1998      TextToInt16(" -12 ") == -12
//   TextToInt32("40000") == 40000       TextToDouble("2.5e1") == 25.0

// Fails when the text is not an integer or lies outside -32768..32767.
std::int16_t TextToInt16(std::string_view text);

// Fails when the text is not an integer or lies outside the signed 32-bit range.
std::int32_t TextToInt32(std::string_view text);

// Fails when the text is not a number, or its magnitude is too large or too small for a
// double (an exponent such as e999 or e-999).
double TextToDouble(std::string_view text);
