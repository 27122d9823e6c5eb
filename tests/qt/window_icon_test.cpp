#include "window_icon.h"

#include <QImage>
#include <QTest>

#include "program_icon.h"
#include "program_image.h"

class WindowIconTest : public QObject {
    Q_OBJECT

  private slots:
    // Every size is the 32 x 32 picture scaled pixel for pixel: no blur, no half-transparent
    // edge. Each pixel is one of the picture's pixels that its square covers; at 32 it is the
    // picture itself, at 64 each of its pixels a 2 x 2 square.
    void shouldScaleTheCompiledInPicturePixelForPixel_data() {
        QTest::addColumn<int>("size");
        for (const int size : kWindowIconSizes) {
            QTest::addRow("%d px", size) << size;
        }
    }

    void shouldScaleTheCompiledInPicturePixelForPixel() {
        QFETCH(int, size);
        const QIcon icon = ProgramWindowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));

        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        const QImage picture = ToQImage(ProgramIcon());
        QCOMPARE(picture.size(), QSize(32, 32));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The picture's pixels under this pixel's square, [x, x + 1) scaled to 32.
                bool found = false;
                for (int py = y * 32 / size; py * size < (y + 1) * 32 && !found; ++py) {
                    for (int px = x * 32 / size; px * size < (x + 1) * 32 && !found; ++px) {
                        found = image.pixel(x, y) == picture.pixel(px, py);
                    }
                }
                QVERIFY2(found, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (size % 32 == 0) {
                    QCOMPARE(image.pixel(x, y), picture.pixel(x * 32 / size, y * 32 / size));
                }
            }
        }
    }

    // A window switcher that draws a size the window does not offer takes the theme's icon, so
    // the window's pictures must be the theme's, size for size.
    void shouldDrawTheSamePicturesAsTheInstalledThemeIcon_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px", size) << size;
        }
    }

    void shouldDrawTheSamePicturesAsTheInstalledThemeIcon() {
        QFETCH(int, size);
        const QImage installed =
            QImage(QStringLiteral(THEME_ICONS "/%1x%1/apps/" ICON_NAME ".png").arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(installed.size(), QSize(size, size));
        const QImage drawn = ProgramWindowIcon()
                                 .pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn, installed);
    }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
