#include "caption_ink.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "gdi_object.h"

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
    const auto inked = [&](int y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[y * width + x] & 0x00FFFFFFu) != 0x00FFFFFFu) {
                return true;
            }
        }
        return false;
    };
    const auto inkedColumn = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if ((pixels[y * width + x] & 0x00FFFFFFu) != 0x00FFFFFFu) {
                return true;
            }
        }
        return false;
    };
    InkExtent ink;
    for (int x = 0; x < width; ++x) {
        if (inkedColumn(x)) {
            ink.left = std::max(0, margin - x);
            break;
        }
    }
    for (int x = width - 1; x >= 0; --x) {
        if (inkedColumn(x)) {
            ink.right = std::max(0, x + 1 - margin);
            break;
        }
    }
    for (int y = 0; y < height; ++y) {
        if (inked(y)) {
            ink.above = std::max(0, baseline - y);
            break;
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        if (inked(y)) {
            ink.below = std::max(0, y + 1 - baseline);
            break;
        }
    }
    return ink;
}
