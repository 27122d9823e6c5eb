#pragma once

#include <cstdint>

// Units of the window layouts: positions and sizes in twips, colours as 0x00BBGGRR.

// A twip is 1/1440 inch: at `dpi` dots per inch, dpi / 1440 pixels, to the nearest pixel.
constexpr int TwipsToPixels(int twips, int dpi) {
    const long long doubled = 2LL * twips * dpi;
    return static_cast<int>((doubled + (twips < 0 ? -1440 : 1440)) / 2880);
}

// 15 twips make one pixel at 96 dots per inch; each front end scales pixels to its display.
constexpr int TwipsToPixels(int twips) {
    return TwipsToPixels(twips, 96);
}

static_assert(TwipsToPixels(360) == 24 && TwipsToPixels(10) == 1 && TwipsToPixels(2480) == 165);
static_assert(TwipsToPixels(5280, 144) == 528 && TwipsToPixels(4770, 120) == 398 &&
              TwipsToPixels(10, 144) == 1 && TwipsToPixels(-10, 144) == -1);

// 0x80 in the top byte names a system colour by index.
constexpr std::uint32_t kSystemButtonShadow = 0x80000010;
constexpr std::uint32_t kSystemButtonText = 0x80000012;

constexpr bool IsSystemColour(std::uint32_t value) {
    return (value >> 24) == 0x80;
}

// Button text as the classic light scheme has it. Every label that uses the button-text colour
// stands on a surface whose colour the layouts fix (the green ground, the white panel and box),
// so a dark theme's light button text would vanish there; such text stays black on every theme.
constexpr std::uint32_t kClassicButtonText = 0x00000000;

// The red, green and blue of a 0x00BBGGRR value.
constexpr int RedOf(std::uint32_t value) {
    return static_cast<int>(value & 0xFF);
}
constexpr int GreenOf(std::uint32_t value) {
    return static_cast<int>((value >> 8) & 0xFF);
}
constexpr int BlueOf(std::uint32_t value) {
    return static_cast<int>((value >> 16) & 0xFF);
}
