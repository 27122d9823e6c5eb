#pragma once

#include <QFont>

// The two faces of the windows, each named first and followed by substitutes that Debian
// ships, so that no Japanese glyph is drawn as an empty box.
//   Gothic: "ＭＳ Ｐゴシック" -> "MS PGothic" -> "IPAPGothic" (fonts-ipafont-gothic) -> Japanese
//   sans Sign:   "ＥＡＳＴ江戸文字ＴＴ" -> "AoyagiKouzanFontT" (fonts-aoyagi-kouzan-t) -> the
//   Gothic list
// Sizes are in points at 96 dots per inch and set in pixels, so that text keeps the size the
// layout in twips was made for whatever DPI the display reports.

// The face of every text of both windows but the twelve-year sign. weight: 400 or 700.
QFont GothicFont(double points, int weight);

// The brush face of the twelve-year sign.
QFont SignFont(double points, int weight);
