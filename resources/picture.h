#pragma once

#include <cstdint>
#include <vector>

// A picture as 0xAARRGGBB pixels, row by row from the top-left corner; the same 32-bit values
// as Qt's QRgb, and as the bytes B, G, R, A of a Windows 32-bit bitmap.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The picture at another size, each pixel taking the source pixel under its centre, so that
// pixel art stays blocky at every size: ScaleNearest(icon, 64, 64) makes each pixel a 2 x 2
// square, ScaleNearest(icon, 16, 16) keeps every other pixel.
Picture ScaleNearest(const Picture& source, int width, int height);
