#include "program_icon.h"

#include <QImage>
#include <QSet>
#include <QTest>

// The icon must come out of the resource linked into a static library, as 32 x 32 pixels of
// the 16 VGA colours over a transparency mask.
class ProgramIconTest : public QObject {
    Q_OBJECT

  private slots:
    void shouldBeLinkedIntoTheProgram() {
        const QPixmap pixmap = ProgramPixmap();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(ProgramImage().size(), QSize(32, 32));
        QCOMPARE(ProgramImage().format(), QImage::Format_ARGB32);
    }

    void shouldUseOnlyTheSixteenVgaColours() {
        const QSet<QRgb> vga = {
            0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
            0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
            0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
        };
        const QImage image = ProgramPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    continue;
                }
                QVERIFY2(qAlpha(pixel) == 255 && vga.contains(pixel),
                         qPrintable(QStringLiteral("pixel %1,%2 is #%3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    // The page does not fill the square: the corner turned up leaves the corner behind it clear.
    void shouldBeTransparentAroundThePage_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("top-left corner") << QPoint(0, 0);
        QTest::newRow("top-right corner") << QPoint(31, 0);
        QTest::newRow("bottom-left corner") << QPoint(0, 31);
        QTest::newRow("behind the turned-up corner") << QPoint(30, 29);
    }

    void shouldBeTransparentAroundThePage() {
        QFETCH(QPoint, pixel);
        const QImage image = ProgramPixmap().toImage();
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(pixel)), 0);
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
