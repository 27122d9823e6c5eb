#pragma once

#include <string_view>

// The faces of both windows' texts, in the order each front end looks for them, and where a
// caption stands in whichever face is found.

namespace window_faces {

// Where a face is looked for: some names mean something on one platform only.
enum class Platform { Both, Qt, Win32 };

struct Face {
    std::string_view name;
    Platform platform;

    constexpr bool LookedForOn(Platform on) const {
        return platform == Platform::Both || platform == on;
    }
};

// Every text but the twelve-year sign. The face the windows were drawn for comes first, then the
// faces of its metrics, then any other Japanese Gothic face, placed by its own ascent on the
// baseline the first would give (GothicBaseline).
inline constexpr Face kGothicFaces[] = {
    // ＭＳ Ｐゴシック, the face the windows were drawn for, by its name and by its English one.
    {"ＭＳ Ｐゴシック", Platform::Both},
    {"MS PGothic", Platform::Both},
    // Its metrics: Windows' interface face of the same design, and Debian's (fonts-ipafont-gothic).
    {"MS UI Gothic", Platform::Win32},
    {"IPAPGothic", Platform::Both},
    // Other Japanese Gothic faces: Windows' interface faces, then those Debian ships
    // (fonts-morisawa-bizud-gothic, fonts-noto-cjk, fonts-ipafont-gothic, fonts-vlgothic,
    // fonts-takao-gothic).
    {"Yu Gothic UI", Platform::Win32},
    {"Meiryo UI", Platform::Win32},
    {"BIZ UDPGothic", Platform::Both},
    {"Noto Sans CJK JP", Platform::Both},
    {"IPAGothic", Platform::Both},
    {"VL PGothic", Platform::Qt},
    {"TakaoPGothic", Platform::Qt},
};

// The twelve-year sign: the brush face it was drawn for, then the one shipped with the program
// (fonts-aoyagi-kouzan-t on Debian, beside the program on Windows). Windows finds a face only by
// the name its own language lists it under, so the Japanese name is given there too; fontconfig
// knows every name of a face. Without either, the sign takes the Gothic face.
inline constexpr Face kSignFaces[] = {
    {"ＥＡＳＴ江戸文字ＴＴ", Platform::Both},
    {"AoyagiKouzanFontT", Platform::Both},
    {"青柳衡山フォントT", Platform::Win32},
};

// ＭＳ Ｐゴシック's vertical metrics, in its units: 256 to the em, of which 220 above the
// baseline and 36 below.
inline constexpr int kGothicUnitsPerEm = 256;
inline constexpr int kGothicAscent = 220;
inline constexpr int kGothicDescent = 36;

// How far below the top of its box a caption's baseline lies, for an em of `emPixels`: where
// ＭＳ Ｐゴシック puts it, to the nearest pixel, whatever face draws it. A taller face placed from
// its own top would push its text down and out of the box.
constexpr int GothicBaseline(int emPixels) {
    return (2 * emPixels * kGothicAscent + kGothicUnitsPerEm) / (2 * kGothicUnitsPerEm);
}

// The height of one line in ＭＳ Ｐゴシック: its ascent and descent, each rounded.
constexpr int GothicLineHeight(int emPixels) {
    return GothicBaseline(emPixels) +
           (2 * emPixels * kGothicDescent + kGothicUnitsPerEm) / (2 * kGothicUnitsPerEm);
}

// How far below the top of a box `boxHeight` high a caption's baseline lies, for a face whose
// glyphs reach `inkAbove` pixels above the baseline and `inkBelow` below it: where ＭＳ Ｐゴシック
// face puts it, moved down only as far as the tallest glyph needs to stay below the box's top,
// or up as far as the deepest needs to stay above its bottom; a box too low for both keeps the
// top.
constexpr int CaptionBaseline(int emPixels, int inkAbove, int inkBelow, int boxHeight) {
    const int ownPlace = GothicBaseline(emPixels);
    const int deepest = boxHeight - inkBelow;
    const int placed = ownPlace < deepest ? ownPlace : deepest;
    return placed > inkAbove ? placed : inkAbove;
}

static_assert(CaptionBaseline(12, 9, 2, 17) == 10);    // ＭＳ Ｐゴシック's own place
static_assert(CaptionBaseline(12, 11, 2, 17) == 11);   // a taller glyph: lower
static_assert(CaptionBaseline(19, 10, 12, 25) == 13);  // a deeper one: higher
static_assert(CaptionBaseline(12, 11, 8, 17) == 11);   // a box too low for both: the top kept

static_assert(GothicBaseline(12) == 10 && GothicLineHeight(12) == 12);
static_assert(GothicBaseline(19) == 16 && GothicLineHeight(19) == 19);
static_assert(GothicBaseline(27) == 23 && GothicLineHeight(27) == 27);

}  // namespace window_faces
