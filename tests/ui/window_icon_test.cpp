#include "window_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "program_icon.h"

namespace {

constexpr const char* kDesktopId = "io.github.tokimekuri.Tokimekuri";

// Points the data directories at a folder of the test's own, and names the desktop id, for the
// life of the object.
class DataDirectories {
  public:
    DataDirectories() : home_(qgetenv("XDG_DATA_HOME")), dirs_(qgetenv("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_HOME", root_.path().toUtf8());
        qputenv("XDG_DATA_DIRS", root_.filePath(QStringLiteral("system")).toUtf8());
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    }
    ~DataDirectories() {
        qputenv("XDG_DATA_HOME", home_);
        qputenv("XDG_DATA_DIRS", dirs_);
        QGuiApplication::setDesktopFileName(QString());
    }
    DataDirectories(const DataDirectories&) = delete;
    DataDirectories& operator=(const DataDirectories&) = delete;

    // Installs a one-colour picture as the hicolor icon of the given size.
    bool Install(int size, QColor colour) const {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        return QDir(root_.path()).mkpath(folder) &&
               image.save(root_.filePath(
                   QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(kDesktopId))));
    }

  private:
    QTemporaryDir root_;
    QByteArray home_;
    QByteArray dirs_;
};

}  // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

  private slots:
    // Without installed pictures every size comes from the 32 x 32 picture, each pixel taking
    // the source pixel under its centre, as the installed sizes are made: no blur.
    void shouldScaleTheCompiledInPicturePixelForPixel_data() {
        QTest::addColumn<int>("size");
        for (const int size : kWindowIconSizes) {
            QTest::addRow("%d px", size) << size;
        }
    }

    void shouldScaleTheCompiledInPicturePixelForPixel() {
        QFETCH(int, size);
        const DataDirectories nothingInstalled;
        const QIcon icon = ProgramWindowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));

        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        const QImage source = ProgramPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QPoint under((2 * x + 1) * 32 / (2 * size), (2 * y + 1) * 32 / (2 * size));
                QVERIFY2(image.pixel(x, y) == source.pixel(under),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    // Installed pictures win, each for its own size; a size between them is drawn from the
    // next larger one.
    void shouldDrawFromTheInstalledPicturesWherePresent_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("installed 48") << 48 << QColor(Qt::magenta);
        QTest::newRow("installed 256") << 256 << QColor(Qt::cyan);
        QTest::newRow("32 from 48") << 32 << QColor(Qt::magenta);
        QTest::newRow("96 from 256") << 96 << QColor(Qt::cyan);
        QTest::newRow("512 from 256") << 512 << QColor(Qt::cyan);
    }

    void shouldDrawFromTheInstalledPicturesWherePresent() {
        QFETCH(int, size);
        QFETCH(QColor, colour);
        const DataDirectories installed;
        QVERIFY(installed.Install(48, Qt::magenta));
        QVERIFY(installed.Install(256, Qt::cyan));

        const QIcon icon = ProgramWindowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(48, 48), QSize(256, 256)}));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.pixelColor(size / 2, size / 2), colour);
    }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
