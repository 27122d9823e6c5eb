#pragma once

#include <array>
#include <cstdint>
#include <optional>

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

// A layout colour as it is painted: a fixed 0x00BBGGRR colour, with button text as the classic
// scheme has it; none for button shadow, which each front end takes from its platform.
constexpr std::optional<std::uint32_t> FixedColour(std::uint32_t value) {
    if (value == kSystemButtonShadow) {
        return std::nullopt;
    }
    return value == kSystemButtonText ? kClassicButtonText : value;
}

static_assert(FixedColour(kSystemButtonText) == kClassicButtonText &&
              !FixedColour(kSystemButtonShadow) && FixedColour(0x00C0FFC0) == 0x00C0FFC0);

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

// A filled band of pixels.
struct Band {
    int left;
    int top;
    int width;
    int height;
};

// The outline of a rectangle of pen width `pen`, as four bands inside its box rather than a pen
// centred on its edge, so that a wide outline stays inside the box: the top and bottom edges
// whole, the sides between them.
constexpr std::array<Band, 4> OutlineBands(int left, int top, int width, int height, int pen) {
    return {{{left, top, width, pen},
             {left, top + height - pen, width, pen},
             {left, top + pen, pen, height - 2 * pen},
             {left + width - pen, top + pen, pen, height - 2 * pen}}};
}

static_assert(OutlineBands(10, 20, 30, 40, 3)[3].left == 37 &&
              OutlineBands(10, 20, 30, 40, 3)[1].top == 57 &&
              OutlineBands(10, 20, 30, 40, 3)[2].height == 34);
