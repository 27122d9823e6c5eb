#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "layout_units.h"

// The colour of a 0x00BBGGRR value, or of a named system colour: button shadow from the
// application's palette (Dark), the others as FixedColour gives them.
inline QColor ColorFromBgr(std::uint32_t value) {
    if (const auto fixed = FixedColour(value)) {
        return QColor(RedOf(*fixed), GreenOf(*fixed), BlueOf(*fixed));
    }
    return QGuiApplication::palette().color(QPalette::Dark);
}
