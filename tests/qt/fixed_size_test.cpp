#include "fixed_size.h"

#include <QDialog>
#include <QTest>
#include <QWidget>
#include <memory>

class FixedSizeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { KeepFixedSizeWindowsNormal(); }

    // A window manager's request for a large state, as the window hears it: a fixed window goes
    // back to the normal state at its own size, a window that may change size keeps the state.
    void shouldKeepOnlyFixedWindowsNormal_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        const int maximised = Qt::WindowMaximized;
        const int fullScreen = Qt::WindowFullScreen;
        QTest::newRow("fixed window maximised") << false << true << maximised << 0;
        QTest::newRow("fixed window full screen") << false << true << fullScreen << 0;
        QTest::newRow("fixed dialog maximised") << true << true << maximised << 0;
        QTest::newRow("free window maximised") << false << false << maximised << maximised;
    }

    void shouldKeepOnlyFixedWindowsNormal() {
        QFETCH(bool, dialog);
        QFETCH(bool, fixed);
        QFETCH(int, asked);
        QFETCH(int, kept);
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        if (fixed) {
            window->setFixedSize(300, 200);
        } else {
            window->resize(300, 200);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setWindowState(Qt::WindowStates(asked));
        QTRY_COMPARE(int(window->windowState()), kept);
        if (fixed) {
            QTRY_COMPARE(window->size(), QSize(300, 200));
        }
    }
};

QTEST_MAIN(FixedSizeTest)
#include "fixed_size_test.moc"
