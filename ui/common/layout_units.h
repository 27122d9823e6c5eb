#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <cstdint>

// Units of the window layouts: positions and sizes in twips, colours as 0x00BBGGRR.

// 15 twips make one logical pixel (96 dots per inch); Qt's high-DPI scaling does the rest.
constexpr int TwipsToPixels(int twips) {
    return (twips * 2 + (twips < 0 ? -15 : 15)) / 30;
}

static_assert(TwipsToPixels(360) == 24 && TwipsToPixels(10) == 1 && TwipsToPixels(2480) == 165);

// 0x80 in the top byte names a system colour by index.
constexpr std::uint32_t kSystemButtonShadow = 0x80000010;
constexpr std::uint32_t kSystemButtonText = 0x80000012;

// The colour of a 0x00BBGGRR value, or of the named system colour from the application's
// palette (button shadow: Dark, button text: ButtonText).
inline QColor ColorFromBgr(std::uint32_t value) {
    if (value == kSystemButtonShadow) {
        return QGuiApplication::palette().color(QPalette::Dark);
    }
    if (value == kSystemButtonText) {
        return QGuiApplication::palette().color(QPalette::ButtonText);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
