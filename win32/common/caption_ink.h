#pragma once

#include <windows.h>

#include <string_view>

// How far the ink of `characters` reaches above and below the baseline, and left and right of
// where the drawing starts, in pixels, as the font selected into `dc` draws them: drawn with
// ExtTextOutW, as the windows draw their captions, and read from the pixels. Glyphs that
// Windows takes from a linked face (the message font's kana and kanji) are measured as they are
// drawn, not as the font's own missing-glyph box. A first glyph may reach left of the start
// (Ｖ in some faces); `left` is then how far, and 0 otherwise.
struct InkExtent {
    int above = 0;
    int below = 0;
    int left = 0;
    int right = 0;
};
InkExtent InkOf(HDC dc, std::wstring_view characters);
