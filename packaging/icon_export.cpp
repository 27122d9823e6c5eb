// Writes the program icon in the forms that desktops want, all from the one 32 x 32 XPM:
//   tokimekuri_icon_export <icon.xpm> <output dir> <icon name>
// gives <dir>/hicolor/<n>x<n>/apps/<name>.png for the hicolor sizes, <dir>/<name>.ico for
// Windows and <dir>/<name>.icns for macOS. Scaling is nearest-neighbour, so the pixel art stays
// blocky, and the transparency mask is kept as an alpha channel.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Each target pixel takes the source pixel under its centre.
QImage ScaleNearest(const QImage& source, int size) {
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            scaled.setPixel(x, y,
                            source.pixel((2 * x + 1) * source.width() / (2 * size),
                                         (2 * y + 1) * source.height() / (2 * size)));
        }
    }
    return scaled;
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// An ICO file whose entries are PNG images, as Windows has read them since Vista.
QByteArray Ico(const QImage& source, const std::vector<int>& sizes) {
    std::vector<QByteArray> pngs;
    for (const int size : sizes) {
        pngs.push_back(Png(ScaleNearest(source, size)));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * sizes.size();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);  // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(pngs[i].size()) << offset;
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs) {
        out.writeRawData(png.constData(), png.size());
    }
    return bytes;
}

// An ICNS file with one PNG entry per size.
QByteArray Icns(const QImage& source, const std::vector<std::pair<const char*, int>>& entries) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    for (const auto& [type, size] : entries) {
        const QByteArray png = Png(ScaleNearest(source, size));
        out.writeRawData(type, 4);
        out << quint32(8 + png.size());
        out.writeRawData(png.constData(), png.size());
    }
    QByteArray bytes;
    QDataStream header(&bytes, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::BigEndian);
    header.writeRawData("icns", 4);
    header << quint32(8 + body.size());
    return bytes + body;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <icon.xpm> <output dir> <icon name>\n", argv[0]);
        return 2;
    }
    const QImage source =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir outDir(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);

    bool written = true;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        written = written && outDir.mkpath(dir) &&
                  WriteFile(outDir.filePath(dir + QLatin1Char('/') + name + ".png"),
                            Png(ScaleNearest(source, size)));
    }
    written = written && WriteFile(outDir.filePath(name + ".ico"), Ico(source, {16, 32, 48, 256}));
    written =
        written &&
        WriteFile(
            outDir.filePath(name + ".icns"),
            Icns(source, {{"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}}));
    if (!written) {
        std::fprintf(stderr, "cannot write the icons under %s\n", argv[2]);
        return 1;
    }
    return 0;
}
