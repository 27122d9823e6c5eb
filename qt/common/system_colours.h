#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "layout_units.h"

// The colour of a 0x00BBGGRR value, or of a named system colour: button shadow from the
// application's palette (Dark), button text as kClassicButtonText.
inline QColor ColorFromBgr(std::uint32_t value) {
    if (value == kSystemButtonShadow) {
        return QGuiApplication::palette().color(QPalette::Dark);
    }
    if (value == kSystemButtonText) {
        value = kClassicButtonText;
    }
    return QColor(RedOf(value), GreenOf(value), BlueOf(value));
}
