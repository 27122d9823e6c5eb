#include "picture.h"

Picture ScaleNearest(const Picture& source, int width, int height) {
    Picture scaled{width, height, {}};
    scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[static_cast<std::size_t>(x)] = (2 * x + 1) * source.width / (2 * width);
    }
    for (int y = 0; y < height; ++y) {
        const int row = (2 * y + 1) * source.height / (2 * height);
        for (const int column : columns) {
            scaled.pixels.push_back(source.At(column, row));
        }
    }
    return scaled;
}
