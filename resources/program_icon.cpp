#include "program_icon.h"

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

}  // namespace

// The compiled-in XPM, decoded by hand: it holds one character a pixel and colours written as
// #RRGGBB or None. A general XPM reader (Qt's) would pull the C library's scanf in at start-up.
Picture ProgramIcon() {
    std::string_view header = tokimekuri_xpm[0];
    Picture picture;
    picture.width = TakeNumber(header);
    picture.height = TakeNumber(header);
    const int colours = TakeNumber(header);

    std::uint32_t palette[128] = {};
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = tokimekuri_xpm[i];
        const std::string_view value = line.substr(line.find(" c ") + 3);
        std::uint32_t argb = 0;  // None: transparent
        if (value.size() == 7 && value[0] == '#') {
            for (char c : value.substr(1)) {
                argb = argb * 16 + static_cast<std::uint32_t>(HexDigit(c));
            }
            argb |= 0xFF000000u;
        }
        palette[static_cast<unsigned char>(line[0]) & 0x7F] = argb;
    }

    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const char* row = tokimekuri_xpm[1 + colours + y];
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back(palette[static_cast<unsigned char>(row[x]) & 0x7F]);
        }
    }
    return picture;
}
