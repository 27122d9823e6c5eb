#include "window_frame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "form1.h"
#include "form2.h"

namespace {

// The ICCCM window gravities.
constexpr int kNorthWest = 1;
constexpr int kNorth = 2;
constexpr int kWest = 4;
constexpr int kCenter = 5;
constexpr int kStatic = 10;

// Once a modal window opens inside the code under test, hands its geometry over and closes it.
void WhenModalOpens(QObject* guard, std::function<void(const QRect&)> seen) {
    QTimer::singleShot(0, guard, [guard, seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            WhenModalOpens(guard, seen);
            return;
        }
        seen(dialog->geometry());
        dialog->done(0);
    });
}

// Where the main window, its About window and its message box open, with the pointer at
// `pointer` and the About window opened with the pointer moved to `pointerLater`.
struct Openings {
    QRect main;
    QRect about;
    QRect message;
};
Openings Open(QPoint pointer, QPoint pointerLater) {
    Openings openings;
    QCursor::setPos(pointer);
    Form1 form([] { return QDate(2026, 12, 13); });
    form.Form_Load();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        qWarning("the main window was not shown");
    }
    openings.main = form.geometry();

    QCursor::setPos(pointerLater);
    QObject guard;
    WhenModalOpens(&guard, [&openings](const QRect& about) { openings.about = about; });
    form.findChild<QAction*>(QStringLiteral("mnuver"))->trigger();

    form.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("x"));
    WhenModalOpens(&guard, [&openings](const QRect& message) { openings.message = message; });
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    return openings;
}

}  // namespace

// Runs on the offscreen platform with two screens side by side (two_screens.json), A of
// 800 x 600 and the primary, B of 480 x 1024 to its right, and no window frames.
class WindowFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->availableGeometry(), QRect(800, 0, 480, 1024));
    }

    void placesTheFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QMargins>("margins");  // null: not known
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("gravity");

        const QRect screen(0, 0, 1280, 1024);
        const QMargins openbox(1, 20, 1, 1);
        const QSize main(352, 336);
        QTest::newRow("frame known: centred by the window's own place")
            << main << screen << 1.0 << openbox << QRect(464, 353, 352, 336) << kStatic;
        QTest::newRow("frame unknown: the window centred, the frame by its centre")
            << main << screen << 1.0 << QMargins() << QRect(464, 344, 352, 336) << kCenter;
        QTest::newRow("on a second monitor") << main << QRect(800, 0, 480, 1024) << 1.0
                                             << QMargins() << QRect(864, 344, 352, 336) << kCenter;
        QTest::newRow("frame known, taller than the area: its top at the area's top")
            << main << QRect(0, 10, 400, 300) << 1.0 << openbox << QRect(24, 30, 352, 336)
            << kStatic;
        QTest::newRow("taller than the area: the frame's top edge at the area's")
            << main << QRect(0, 10, 400, 300) << 1.0 << QMargins() << QRect(24, 10, 352, 336)
            << kNorth;
        QTest::newRow("wider than the area: the frame's left edge at the area's")
            << main << QRect(5, 0, 300, 1024) << 1.0 << QMargins() << QRect(5, 344, 352, 336)
            << kWest;
        QTest::newRow("larger than the area both ways")
            << main << QRect(5, 10, 300, 300) << 1.0 << QMargins() << QRect(5, 10, 352, 336)
            << kNorthWest;
        // Without the frame known, a title bar is assumed to take up to 64 device pixels.
        QTest::newRow("window fits, a title bar would not")
            << main << QRect(0, 0, 400, 390) << 1.0 << QMargins() << QRect(24, 0, 352, 336)
            << kNorth;
        QTest::newRow("at scale 2 the same title bar takes half the room")
            << main << QRect(0, 0, 400, 390) << 2.0 << QMargins() << QRect(24, 27, 352, 336)
            << kCenter;
    }

    void placesTheFrame() {
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(qreal, ratio);
        QFETCH(QMargins, margins);
        QFETCH(QRect, window);
        QFETCH(int, gravity);

        const FramePlacement placement = PlaceFrame(
            size, area, ratio, margins.isNull() ? std::nullopt : std::optional<QMargins>(margins));
        QCOMPARE(placement.window, window);
        QCOMPARE(placement.gravity, gravity);
    }

    // The main window opens where the user works; the About window and the message box go with
    // the main window, wherever the pointer is by then.
    void windowsOpenOnTheMainWindowsScreen_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("pointerLater");
        QTest::addColumn<QRect>("screen");

        QTest::newRow("pointer on the primary screen")
            << QPoint(100, 100) << QPoint(1000, 900) << QRect(0, 0, 800, 600);
        QTest::newRow("pointer on the other screen")
            << QPoint(1000, 900) << QPoint(100, 100) << QRect(800, 0, 480, 1024);
    }

    void windowsOpenOnTheMainWindowsScreen() {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, pointerLater);
        QFETCH(QRect, screen);

        const Openings openings = Open(pointer, pointerLater);
        const auto centredOnScreen = [&screen](const QRect& window) {
            return (window.center() - screen.center()).manhattanLength() <= 1;
        };
        QVERIFY2(centredOnScreen(openings.main), qPrintable(Describe(openings.main)));
        QVERIFY2(centredOnScreen(openings.about), qPrintable(Describe(openings.about)));
        QVERIFY2(screen.contains(openings.message), qPrintable(Describe(openings.message)));
    }

  private:
    static QString Describe(const QRect& window) {
        return QStringLiteral("%1x%2+%3+%4")
            .arg(window.width())
            .arg(window.height())
            .arg(window.x())
            .arg(window.y());
    }
};

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
