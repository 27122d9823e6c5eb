#include "window_colours.h"

#include "layout_units.h"

COLORREF LayoutColour(std::uint32_t value) {
    // Both are 0x00BBGGRR.
    const auto fixed = FixedColour(value);
    return fixed ? static_cast<COLORREF>(*fixed) : GetSysColor(COLOR_BTNSHADOW);
}

WindowColours WindowColours::Current() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return WindowColours(on);
}

COLORREF WindowColours::Surface(std::uint32_t layoutColour) const {
    return highContrast_ ? GetSysColor(COLOR_WINDOW) : LayoutColour(layoutColour);
}

COLORREF WindowColours::Ink(std::uint32_t layoutColour) const {
    return highContrast_ ? GetSysColor(COLOR_WINDOWTEXT) : LayoutColour(layoutColour);
}

COLORREF WindowColours::Faint(std::uint32_t layoutColour) const {
    return highContrast_ ? GetSysColor(COLOR_GRAYTEXT) : LayoutColour(layoutColour);
}
