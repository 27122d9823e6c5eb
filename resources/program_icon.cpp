#include "program_icon.h"

#include <QImage>
#include <string_view>

#include "tokimekuri.xpm"

namespace {

int HexDigit(char c) {
    return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0';
}

// Reads the leading decimal number of text and drops it with the blanks after it.
int TakeNumber(std::string_view& text) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    for (; i < text.size() && text[i] == ' '; ++i) {
    }
    text.remove_prefix(i);
    return value;
}

// The compiled-in XPM, decoded by hand: it holds one character a pixel and colours written as
// #RRGGBB or None, and Qt's general XPM reader would pull the C library's scanf in at start-up
// for it.
QImage DecodeIcon() {
    std::string_view header = tokimekuri_xpm[0];
    const int width = TakeNumber(header);
    const int height = TakeNumber(header);
    const int colours = TakeNumber(header);

    QRgb palette[128] = {};
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = tokimekuri_xpm[i];
        const std::string_view value = line.substr(line.find(" c ") + 3);
        QRgb rgb = 0;  // None: transparent
        if (value.size() == 7 && value[0] == '#') {
            for (char c : value.substr(1)) {
                rgb = rgb * 16 + static_cast<QRgb>(HexDigit(c));
            }
            rgb |= 0xFF000000u;
        }
        palette[static_cast<unsigned char>(line[0]) & 0x7F] = rgb;
    }

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = tokimekuri_xpm[1 + colours + y];
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            pixels[x] = palette[static_cast<unsigned char>(row[x]) & 0x7F];
        }
    }
    return image;
}

}  // namespace

QImage ProgramImage() {
    return DecodeIcon();
}

QPixmap ProgramPixmap() {
    return QPixmap::fromImage(ProgramImage());
}
