#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "gdi_object.h"

// The two faces of the windows, each resolved once per process from the faces installed for
// the Japanese character set (EnumFontFamiliesExW):
//   Gothic: "ＭＳ Ｐゴシック" (or its English name), else the first installed Japanese interface
//           face of Windows (Yu Gothic UI, Meiryo UI, MS UI Gothic), else of other systems
//           that run Windows programs (IPAPGothic under Wine on Debian);
//   Sign:   "ＥＡＳＴ江戸文字ＴＴ", else the brush face shipped beside the program
//           (kShippedBrushFile, loaded for this process only), else the Gothic face.
// Without any of them, the first name of the list, which Windows substitutes as it can.

inline constexpr wchar_t kShippedBrushFile[] = L"AoyagiKouzanT.ttf";

// The first of `faces` that is installed for the Japanese character set, or the first of the
// list when none is.
std::wstring FirstInstalledFace(std::span<const std::wstring_view> faces);

const std::wstring& GothicFace();
const std::wstring& SignFace();

// Whether the shipped brush face was loaded from beside the program.
bool ShippedBrushFaceLoaded();

// A font of the Japanese character set at `points` and `weight` (400 or 700), for `dpi`.
Font CreateLayoutFont(const std::wstring& face, double points, int weight, int dpi);
