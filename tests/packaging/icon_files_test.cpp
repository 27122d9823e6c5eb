#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

// The icons written at build time and installed: every size is the 32 x 32 artwork scaled as
// pixel art, so no colour appears that the artwork lacks, alpha stays all-or-nothing, and at
// whole multiples each source pixel becomes one uniform square.
namespace {

QImage Artwork() {
    return QImage(QStringLiteral(ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32);
}

QString Describe(const QImage& image, int x, int y) {
    return QStringLiteral("pixel %1,%2 of %3x%3 is #%4")
        .arg(x)
        .arg(y)
        .arg(image.width())
        .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'));
}

// Empty when `image` is `artwork` scaled without blending; otherwise the first fault.
QString PixelArtFault(const QImage& image, const QImage& artwork) {
    QSet<QRgb> colours;
    for (int y = 0; y < artwork.height(); ++y) {
        for (int x = 0; x < artwork.width(); ++x) {
            const QRgb pixel = artwork.pixel(x, y);
            colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
        }
    }
    const int factor = image.width() / artwork.width();
    const bool whole = factor >= 1 && image.width() % artwork.width() == 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const QRgb normal = qAlpha(pixel) == 0 ? 0 : pixel;
            if (!colours.contains(normal)) {
                return Describe(image, x, y) + QStringLiteral(", not a colour of the artwork");
            }
            if (whole) {
                const QRgb source = artwork.pixel(x / factor, y / factor);
                if (normal != (qAlpha(source) == 0 ? 0 : source)) {
                    return Describe(image, x, y) + QStringLiteral(", not its source pixel");
                }
            }
        }
    }
    return QString();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class IconFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void shouldInstallEachHicolorSizeAsPixelArt_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%dx%d", size, size) << size;
        }
    }

    void shouldInstallEachHicolorSizeAsPixelArt() {
        QFETCH(int, size);
        const QString path =
            QStringLiteral(INSTALLED_ICONS "/%1x%1/apps/" ICON_NAME ".png").arg(size);
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(QImage(path).hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // the mask survived
        const QString fault = PixelArtFault(image, Artwork());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The Windows icon: an ICO directory of PNG entries at 16, 20, 24, 32, 40, 48 and 256
    // pixels, so that Windows scales none of them at 100, 125, 150, 200 or 250 %.
    void shouldBuildTheWindowsIcon() {
        const QByteArray ico = ReadAll(QStringLiteral(BUILT_ICONS "/" ICON_NAME ".ico"));
        QVERIFY(!ico.isEmpty());
        QDataStream in(ico);
        in.setByteOrder(QDataStream::LittleEndian);
        quint16 reserved = 1;
        quint16 type = 0;
        quint16 count = 0;
        in >> reserved >> type >> count;
        QCOMPARE(reserved, quint16(0));
        QCOMPARE(type, quint16(1));
        QList<int> sizes;
        for (int i = 0; i < count; ++i) {
            quint8 width = 0;
            quint8 height = 0;
            quint8 colours = 0;
            quint8 zero = 0;
            quint16 planes = 0;
            quint16 bits = 0;
            quint32 length = 0;
            quint32 offset = 0;
            in >> width >> height >> colours >> zero >> planes >> bits >> length >> offset;
            QVERIFY(qint64(offset) + length <= ico.size());
            const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
            const int side = width == 0 ? 256 : width;
            QCOMPARE(image.size(), QSize(side, height == 0 ? 256 : height));
            const QString fault =
                PixelArtFault(image.convertToFormat(QImage::Format_ARGB32), Artwork());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            sizes << side;
        }
        QCOMPARE(sizes, QList<int>({16, 20, 24, 32, 40, 48, 256}));
    }
};

QTEST_MAIN(IconFilesTest)
#include "icon_files_test.moc"
