#include "window_icon.h"

#include <QImage>
#include <QTest>

#include "program_icon.h"
#include "program_image.h"

class WindowIconTest : public QObject {
    Q_OBJECT

  private slots:
    // Every size is the 32 x 32 picture scaled as the installed sizes are: no blur, and the same
    // pictures as the theme's.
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
        QCOMPARE(image, ToQImage(ScaleNearest(ProgramIcon(), size, size)));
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
