// Writes the program icon in the forms that desktops want, all scaled from the one compiled-in
// 32 x 32 picture, with no toolkit so that a cross build can run it on the build machine:
//   tokimekuri_icon_export <output dir> <icon name>
// gives <dir>/hicolor/<n>x<n>/apps/<name>.png for the hicolor sizes and <dir>/<name>.ico for
// Windows. Scaling is nearest-neighbour, so the pixel art stays blocky, and the transparency
// mask is kept as an alpha channel.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "png_file.h"
#include "program_icon.h"

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::string ScaledPng(const Picture& source, int size) {
    return PngFile(ScaleNearest(source, size, size));
}

// An ICO file whose entries are PNG images, as Windows has read them since Vista.
std::string Ico(const Picture& source, const std::vector<int>& sizes) {
    std::vector<std::string> pngs;
    for (const int size : sizes) {
        pngs.push_back(ScaledPng(source, size));
    }
    std::string bytes;
    PutLittleEndian(bytes, 0, 2);  // reserved
    PutLittleEndian(bytes, 1, 2);  // an icon, not a cursor
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sizes.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::uint32_t side = sizes[i] >= 256 ? 0 : static_cast<std::uint32_t>(sizes[i]);
        PutLittleEndian(bytes, side, 1);  // width, 0 standing for 256
        PutLittleEndian(bytes, side, 1);  // height
        PutLittleEndian(bytes, 0, 1);     // no palette
        PutLittleEndian(bytes, 0, 1);     // reserved
        PutLittleEndian(bytes, 1, 2);     // planes
        PutLittleEndian(bytes, 32, 2);    // bits per pixel
        PutLittleEndian(bytes, static_cast<std::uint32_t>(pngs[i].size()), 4);
        PutLittleEndian(bytes, offset, 4);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    for (const std::string& png : pngs) {
        bytes += png;
    }
    return bytes;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file.good();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output dir> <icon name>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::string name = argv[2];
    const Picture source = ProgramIcon();

    bool written = true;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = outDir / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        written = written && !error && WriteFile(dir / (name + ".png"), ScaledPng(source, size));
    }
    // The small icon at 100, 125, 150 and 200 % (16, 20, 24, 32), the large one at 100 % and
    // the small one at 250 % (40), 48 for the large icon at 150 %, 256 for Explorer's views.
    written =
        written && WriteFile(outDir / (name + ".ico"), Ico(source, {16, 20, 24, 32, 40, 48, 256}));
    if (!written) {
        std::fprintf(stderr, "cannot write the icons under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
