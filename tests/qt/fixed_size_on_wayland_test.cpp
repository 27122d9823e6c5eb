#include "fixed_size_on_wayland.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// The sizes a widget is given, in order.
class SizesSeen : public QObject {
  public:
    explicit SizesSeen(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    QList<QSize> sizes;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            sizes.append(static_cast<QResizeEvent*>(event)->size());
        }
        return false;
    }
};

// How often a widget was painted in a large state, and in the normal state at its own or
// another size.
class PaintsSeen : public QObject {
  public:
    explicit PaintsSeen(QWidget* widget) : QObject(widget), widget_(widget) {
        widget->installEventFilter(this);
        own_ = widget->size();
    }
    int inLargeState = 0;
    int atOwnSize = 0;
    int atOtherSizes = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const bool large = (widget_->windowHandle()->windowStates() &
                            (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
        if (event->type() == QEvent::WindowStateChange && large) {
            // Queued after the window's request to leave the state, as a frame callback read
            // just before the compositor's answer: Qt paints once more before it tells the
            // window of the answer.
            QMetaObject::invokeMethod(
                widget_, [widget = widget_] { widget->repaint(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Paint) {
            if (large) {
                ++inLargeState;
            } else {
                ++(widget_->size() == own_ ? atOwnSize : atOtherSizes);
            }
        }
        return false;
    }

  private:
    QWidget* widget_;
    QSize own_;
};

// Where the compositor does not answer, the window never hears that it is back in the normal
// state: the change is kept from it (the last filter installed sees events first).
class NormalStateKept : public QObject {
  public:
    explicit NormalStateKept(bool answers) : answered(answers) { qApp->installEventFilter(this); }
    bool answered;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return !answered && event->type() == QEvent::WindowStateChange && event->spontaneous() &&
               watched->isWindowType() &&
               !(static_cast<QWindow*>(watched)->windowStates() &
                 (Qt::WindowMaximized | Qt::WindowFullScreen));
    }
};

}  // namespace

// weston's desktop answered on the offscreen platform, where a resize of a shown window comes
// back to it as the compositor's sizes do on Wayland: spontaneously.
class FixedSizeOnWaylandTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { AnswerLargeStatesAsOnWestonDesktop(); }

    // A fixed window of 200 x 100, perhaps fixed anew at another size once shown, is given
    // another size in the normal state, as by a drag of its border or the size weston sends
    // again after one: it keeps the size last fixed, and its widget never sees another.
    void shouldKeepTheSizeLastFixed_data() {
        QTest::addColumn<QSize>("fixedAnew");
        QTest::addColumn<QSize>("own");
        QTest::addColumn<QList<QSize>>("seen");
        QTest::newRow("fixed once") << QSize() << QSize(200, 100) << QList<QSize>{};
        QTest::newRow("fixed anew while shown")
            << QSize(250, 120) << QSize(250, 120) << QList<QSize>{QSize(250, 120)};
    }

    void shouldKeepTheSizeLastFixed() {
        QFETCH(QSize, fixedAnew);
        QFETCH(QSize, own);
        QFETCH(QList<QSize>, seen);
        QWidget window;
        window.setFixedSize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const SizesSeen sizes(&window);
        if (fixedAnew.isValid()) {
            window.setFixedSize(fixedAnew);
            QTest::qWait(0);
        }
        for (const QSize asked : {QSize(300, 200), QSize(150, 80)}) {
            window.windowHandle()->resize(asked);
            QTRY_COMPARE(window.windowHandle()->size(), own);
            QTest::qWait(0);
        }
        QCOMPARE(window.size(), own);
        QCOMPARE(sizes.sizes, seen);
    }

    // A size limit set anew just before the window goes is taken by no one: the call that takes it,
    // queued, goes with the window (else it runs on a deleted window, which the sanitizers see).
    void shouldForgetASizeFixedAsTheWindowGoes() {
        auto* window = new QWidget;
        window->setFixedSize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->windowHandle()->setMinimumSize(QSize(250, 120));
        delete window;
        QTest::qWait(0);
    }

    // The compositor asks for a large state, and answers the request to leave it (or, in the
    // last rows, never does): the window draws in the large state, then nothing until it is back
    // at its own size, and it draws again even without an answer.
    void shouldLeaveALargeStateAtItsOwnSize_data() {
        QTest::addColumn<Qt::WindowState>("large");
        QTest::addColumn<bool>("answered");
        QTest::newRow("maximised") << Qt::WindowMaximized << true;
        QTest::newRow("full screen") << Qt::WindowFullScreen << true;
        QTest::newRow("full screen, no answer") << Qt::WindowFullScreen << false;
    }

    void shouldLeaveALargeStateAtItsOwnSize() {
        QFETCH(Qt::WindowState, large);
        QFETCH(bool, answered);
        const QSize own(200, 100);
        QWidget window;
        window.setFixedSize(own);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const PaintsSeen paints(&window);
        const NormalStateKept kept(answered);
        window.windowHandle()->setWindowStates(large);
        QTRY_VERIFY(paints.inLargeState > 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.updatesEnabled(), 2000);
        QTRY_COMPARE(window.windowHandle()->windowStates(), Qt::WindowStates());
        QTRY_COMPARE(window.windowHandle()->size(), own);
        QTRY_COMPARE(window.size(), own);
        QTRY_VERIFY(paints.atOwnSize > 0);
        QCOMPARE(paints.atOtherSizes, 0);
    }

    // The compositor asks for the maximised state twice within half a second, and never answers
    // the second request to leave it: the window draws nothing for half a second from that
    // request, whether the first was answered or not.
    void shouldWaitHalfASecondFromTheLastLeave_data() {
        QTest::addColumn<bool>("firstAnswered");
        QTest::newRow("first answered") << true;
        QTest::newRow("first not answered") << false;
    }

    void shouldWaitHalfASecondFromTheLastLeave() {
        QFETCH(bool, firstAnswered);
        QWidget window;
        window.setFixedSize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        NormalStateKept kept(firstAnswered);
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
        QTest::qWait(200);
        kept.answered = false;
        QElapsedTimer sinceSecond;
        sinceSecond.start();
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
        // Asked to leave: it waits, drawing nothing.
        QTRY_COMPARE(window.windowHandle()->windowStates(), Qt::WindowStates());
        QVERIFY(!window.updatesEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(window.updatesEnabled(), 2000);
        const qint64 waited = sinceSecond.elapsed();
        const QString drawsAgain =
            QStringLiteral("draws again %1 ms after the second request to leave").arg(waited);
        QVERIFY2(waited >= 450, qPrintable(drawsAgain));
    }
};

QTEST_MAIN(FixedSizeOnWaylandTest)
#include "fixed_size_on_wayland_test.moc"
