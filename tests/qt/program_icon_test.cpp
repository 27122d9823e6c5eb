#include "program_icon.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include "program_image.h"

// The picture the program decodes from the XPM compiled into it: pixel for pixel what Qt's own
// XPM reader reads from the file (ICON_SOURCE), channels in their places, in the 16 VGA colours
// over a transparency mask.
class ProgramIconTest : public QObject {
    Q_OBJECT

  private slots:
    void shouldReadAsQtReadsTheXpmFile() {
        const Picture icon = ProgramIcon();
        QCOMPARE(icon.width, kProgramIconSide);
        QCOMPARE(icon.height, kProgramIconSide);
        QCOMPARE(icon.pixels.size(), std::size_t(32 * 32));
        const QImage file =
            QImage(QStringLiteral(ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(file.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb expected = qAlpha(file.pixel(x, y)) == 0 ? 0 : file.pixel(x, y);
                QVERIFY2(icon.At(x, y) == expected,
                         qPrintable(QStringLiteral("pixel %1,%2 is #%3, the file has #%4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(icon.At(x, y), 8, 16, QLatin1Char('0'))
                                        .arg(expected, 8, 16, QLatin1Char('0'))));
            }
        }
        QCOMPARE(ToQImage(icon), file);
    }

    void shouldUseOnlyTheSixteenVgaColours() {
        const QSet<QRgb> vga = {
            0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
            0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
            0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
        };
        const Picture icon = ProgramIcon();
        for (const std::uint32_t pixel : icon.pixels) {
            QVERIFY2(pixel == 0 || vga.contains(pixel), qPrintable(QString::number(pixel, 16)));
        }
    }

    // Its parts in their colours, as 0xAARRGGBB: a decoder that swapped red and blue would draw
    // a blue binding strip.
    void shouldDrawEachPartInItsColour_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<uint>("argb");
        QTest::newRow("red binding strip") << QPoint(3, 2) << 0xFFFF0000u;
        QTest::newRow("darker right end of the strip") << QPoint(26, 3) << 0xFF800000u;
        QTest::newRow("black outline") << QPoint(2, 1) << 0xFF000000u;
        QTest::newRow("white page") << QPoint(4, 7) << 0xFFFFFFFFu;
        QTest::newRow("silver shade on the right") << QPoint(27, 10) << 0xFFC0C0C0u;
        QTest::newRow("grey underside of the corner") << QPoint(24, 25) << 0xFF808080u;
        QTest::newRow("red character") << QPoint(5, 8) << 0xFFFF0000u;
        QTest::newRow("top-left corner clear") << QPoint(0, 0) << 0u;
        QTest::newRow("top-right corner clear") << QPoint(31, 0) << 0u;
        QTest::newRow("bottom-left corner clear") << QPoint(0, 31) << 0u;
        QTest::newRow("clear behind the turned-up corner") << QPoint(30, 29) << 0u;
    }

    void shouldDrawEachPartInItsColour() {
        QFETCH(QPoint, pixel);
        QFETCH(uint, argb);
        QCOMPARE(ProgramIcon().At(pixel.x(), pixel.y()), std::uint32_t(argb));
    }
};

QTEST_APPLESS_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
