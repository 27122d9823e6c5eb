#include "caption_ink.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "gdi_object.h"

namespace {

// The first and the last line that holds ink (a pixel other than white), or -1 for both when
// none does.
struct InkedLines {
    int first = -1;
    int last = -1;
};

// Rows and columns alike: `count` lines of `length` pixels each, line i's pixel j at
// pixels[i * lineStep + j * pixelStep].
InkedLines FindInkedLines(const std::uint32_t* pixels, int count, int lineStep, int length,
                          int pixelStep) {
    InkedLines lines;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < length; ++j) {
            if ((pixels[i * lineStep + j * pixelStep] & 0x00FFFFFFu) != 0x00FFFFFFu) {
                if (lines.first < 0) {
                    lines.first = i;
                }
                lines.last = i;
                break;
            }
        }
    }
    return lines;
}

}  // namespace

InkExtent InkOf(HDC dc, std::wstring_view characters) {
    const std::wstring text(characters);
    if (text.empty()) {
        return {};
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // Room of a line's height on every side: a linked face may reach past the font's own.
    const int margin = metrics.tmHeight;
    const int width = size.cx + 2 * margin;
    const int height = 3 * metrics.tmHeight;
    const int baseline = margin + metrics.tmAscent;

    void* bits = nullptr;
    const Bitmap bitmap = CreatePixelBitmap(width, height, &bits);
    const MemoryDc memory;
    if (bitmap.Get() == nullptr || memory.Get() == nullptr) {
        return {};
    }
    const Selection canvas(memory.Get(), bitmap.Get());
    const Selection font(memory.Get(), GetCurrentObject(dc, OBJ_FONT));
    PatBlt(memory.Get(), 0, 0, width, height, WHITENESS);
    SetBkMode(memory.Get(), TRANSPARENT);
    SetTextColor(memory.Get(), RGB(0, 0, 0));
    SetTextAlign(memory.Get(), TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    ExtTextOutW(memory.Get(), margin, baseline, 0, nullptr, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    GdiFlush();

    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const InkedLines rows = FindInkedLines(pixels, height, width, width, 1);
    const InkedLines columns = FindInkedLines(pixels, width, 1, height, width);
    InkExtent ink;
    if (rows.first >= 0) {
        ink.above = std::max(0, baseline - rows.first);
        ink.below = std::max(0, rows.last + 1 - baseline);
    }
    if (columns.first >= 0) {
        ink.left = std::max(0, margin - columns.first);
        ink.right = std::max(0, columns.last + 1 - margin);
    }
    return ink;
}
