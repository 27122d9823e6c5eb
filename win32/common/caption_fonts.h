#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "gdi_object.h"
#include "window_fonts.h"

// A font that captions are drawn in, and where they stand in their boxes.
struct CaptionFont {
    Font font;
    int baseline = 0;   // how far below a box's top the captions' baseline lies
    int inkBottom = 0;  // how far below it their ink reaches
    int inkLeft = 0;    // how far left of where the drawing starts their ink reaches
    int inkRight = 0;   // and how far right of it
};

// Captions in the Gothic face: narrowed to fit `rooms`, on the baseline ＭＳ Ｐゴシック gives
// them, as far as the ink of `characters` (every character they may show) stays inside a box
// `boxHeight` high (window_faces::CaptionBaseline). The ink's reach left and right is that of
// `characters` drawn as they stand: of a caption, where `characters` is the caption itself.
CaptionFont GothicCaptionFont(HDC dc, double points, int weight, int dpi,
                              std::span<const CaptionRoom> rooms, std::wstring_view characters,
                              int boxHeight);

// The sign in the brush face, from the face's own top, as it was drawn.
CaptionFont SignCaptionFont(HDC dc, double points, int weight, int dpi);
