#pragma once

#include <windows.h>

// Areas filled with one colour, as both windows paint their grounds and outlines.

void FillSolid(HDC dc, const RECT& area, COLORREF colour);

// The outline of a rectangle of pen width `pen`, inside `box` (OutlineBands).
void FillOutline(HDC dc, const RECT& box, int pen, COLORREF colour);
