#pragma once

#include <windows.h>

#include <cstdint>

// What the windows paint with. Normally the layout's own colours: button shadow is the
// system's, and button text, which every caption on the windows' fixed green and white surfaces
// uses, stays black on every theme (light text there would vanish). Under a high-contrast theme
// the user's colours win: surfaces take the window colour, ink the window-text colour, and the
// pale sign behind the grid the grey-text colour.
class WindowColours {
  public:
    // The colours for the theme now in force.
    static WindowColours Current();

    explicit WindowColours(bool highContrast) : highContrast_(highContrast) {}

    bool HighContrast() const { return highContrast_; }

    // A window ground or a filled shape.
    COLORREF Surface(std::uint32_t layoutColour) const;
    // A caption, a border or a line.
    COLORREF Ink(std::uint32_t layoutColour) const;
    // What lies behind the rest, as the twelve-year sign does.
    COLORREF Faint(std::uint32_t layoutColour) const;

  private:
    bool highContrast_;
};

// A 0x00BBGGRR layout colour as Windows paints it (system colours resolved as above).
COLORREF LayoutColour(std::uint32_t value);
