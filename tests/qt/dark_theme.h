#pragma once

// What the window tests share to check the captions under a dark desktop theme.

#include <QApplication>
#include <QColor>
#include <QPalette>

// A dark theme as Fusion's dark variant or a GTK dark theme gives it: light text on dark
// surfaces, button text near-white.
inline QPalette DarkPalette() {
    QPalette dark;
    const QColor surface(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, surface);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, surface);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, surface);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

// Ink on the white panel: any caption's, light or dark.
inline bool IsInk(QColor c) {
    return c.red() + c.green() + c.blue() < 300;
}

// Dark enough to read on white or green, and not the green of the lattice or the ground.
inline bool IsDarkText(QColor c) {
    return IsInk(c) && c.green() <= c.red() + 60;
}

// Sets the application's palette for the life of the object, as a desktop theme does.
class ThemePalette {
  public:
    explicit ThemePalette(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ThemePalette() { QApplication::setPalette(saved_); }
    ThemePalette(const ThemePalette&) = delete;
    ThemePalette& operator=(const ThemePalette&) = delete;

  private:
    QPalette saved_;
};
