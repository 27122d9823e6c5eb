#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "gdi_object.h"

// The two faces of the windows, each resolved once per process from the lists of
// window_faces.h that Windows looks for, each face looked up by its name for the Japanese
// character set (never by listing every face: that costs Wine some milliseconds at each start):
//   Gothic: ＭＳ Ｐゴシック, the faces of its metrics, any other Japanese Gothic face; with
//           none, the system's message font (NONCLIENTMETRICS lfMessageFont) in its own
//           character set, so that Windows draws it and links it to whatever Japanese face it
//           has; never the brush face, which the sign may have loaded for this process.
//   Sign:   the brush face it was drawn for, else the one shipped beside the program
//           (kShippedBrushFile, loaded for this process only), else the Gothic face.
// Whatever the face, its captions stand on the baseline ＭＳ Ｐゴシック gives them, as far as
// the face's glyphs stay inside their boxes (window_faces::CaptionBaseline), and are narrowed
// where a face is wider than a box (CreateFittedFont).

inline constexpr wchar_t kShippedBrushFile[] = L"AoyagiKouzanT.ttf";

// A face by the name the system gives it, and the character set to ask for it in.
struct LayoutFace {
    std::wstring name;
    BYTE charset = SHIFTJIS_CHARSET;

    bool operator==(const LayoutFace&) const = default;
};

// The first of `faces` installed for the Japanese character set, by the name the system gives
// it; empty where none is.
std::wstring FirstInstalledFace(std::span<const std::wstring> faces);

const LayoutFace& GothicFace();
const LayoutFace& SignFace();

// The face of the system's message font.
LayoutFace MessageFace();

// Whether the shipped brush face was loaded from beside the program.
bool ShippedBrushFaceLoaded();

// A font of `face` at `points` and `weight` (400 or 700), for `dpi`; glyphs of the average
// width `averageWidth` in pixels where it is not 0 (narrowed to fit), else of their own.
Font CreateLayoutFont(const LayoutFace& face, double points, int weight, int dpi,
                      int averageWidth = 0);

// One caption that a font must fit, and the width it has.
struct CaptionRoom {
    std::wstring text;
    int width;
};

// A font as CreateLayoutFont makes it, narrowed where the face would draw one of `captions`
// wider than its room: its height, and so its baseline, stay.
Font CreateFittedFont(HDC dc, const LayoutFace& face, double points, int weight, int dpi,
                      std::span<const CaptionRoom> captions);

// How far the glyphs of `characters` reach above and below the baseline, in pixels, in the font
// selected into `dc`.
struct InkExtent {
    int above = 0;
    int below = 0;
};
InkExtent InkOf(HDC dc, std::wstring_view characters);
