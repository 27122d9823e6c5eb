#include "solid_fill.h"

#include "layout_units.h"

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
    // The background colour fills the whole area; no text is drawn.
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void FillOutline(HDC dc, const RECT& box, int pen, COLORREF colour) {
    for (const Band& band :
         OutlineBands(box.left, box.top, box.right - box.left, box.bottom - box.top, pen)) {
        FillSolid(dc, {band.left, band.top, band.left + band.width, band.top + band.height},
                  colour);
    }
}
