#include "program_image.h"

#include <cstring>

#include "program_icon.h"

QImage ToQImage(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), &picture.pixels[static_cast<std::size_t>(y * picture.width)],
                    static_cast<std::size_t>(picture.width) * sizeof(QRgb));
    }
    return image;
}

QPixmap ProgramPixmap() {
    return QPixmap::fromImage(ToQImage(ProgramIcon()));
}
