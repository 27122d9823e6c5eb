#include "caption_fonts.h"

#include "caption_ink.h"
#include "dpi_scaling.h"
#include "window_faces.h"

CaptionFont GothicCaptionFont(HDC dc, double points, int weight, int dpi,
                              std::span<const CaptionRoom> rooms, std::wstring_view characters,
                              int boxHeight) {
    CaptionFont caption{CreateFittedFont(dc, GothicFace(), points, weight, dpi, rooms)};
    const Selection selected(dc, caption.font.Get());
    const InkExtent ink = InkOf(dc, characters);
    caption.baseline =
        window_faces::CaptionBaseline(PointsToPixels(points, dpi), ink.above, ink.below, boxHeight);
    caption.inkBottom = caption.baseline + ink.below;
    caption.inkLeft = ink.left;
    caption.inkRight = ink.right;
    return caption;
}

CaptionFont SignCaptionFont(HDC dc, double points, int weight, int dpi) {
    CaptionFont caption{CreateLayoutFont(SignFace(), points, weight, dpi)};
    const Selection selected(dc, caption.font.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    caption.baseline = metrics.tmAscent;
    caption.inkBottom = metrics.tmHeight;
    return caption;
}
