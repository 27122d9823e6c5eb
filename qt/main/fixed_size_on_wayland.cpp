#include "fixed_size_on_wayland.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

QWidget* WidgetOf(const QWindow* window) {
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const auto found = std::find_if(widgets.begin(), widgets.end(), [window](QWidget* widget) {
        return widget->windowHandle() == window;
    });
    return found != widgets.end() ? *found : nullptr;
}

// Qt 6.4 kept a window within its limits whatever size the compositor asked for; Qt 6.8 takes
// the size asked for (weston's kiosk shell's full screen, sway's answer to leaving that state).
// Taken back before the window's widget draws, no frame shows that size.
void KeepOwnSize(QWindow* window) {
    if (window->size() != window->minimumSize()) {
        window->resize(window->minimumSize());
    }
}

// What the filters keep of one fixed window, as a child of its QWindow.
class FixedWindow : public QObject {
  public:
    // The window's, made on first use.
    static FixedWindow* Of(QWindow* window) {
        for (QObject* child : window->children()) {
            if (auto* fixed = dynamic_cast<FixedWindow*>(child)) {
                return fixed;
            }
        }
        return new FixedWindow(window);
    }

    // The size the window keeps once its limits are gone (weston's desktop); invalid until then.
    QSize ownSize;
    // Asked to leave a large state, it waits for the compositor's answer.
    bool waitingForNormalState = false;

  private:
    using QObject::QObject;
};

// A fixed window draws nothing in the maximised or full-screen state, and asks at once to leave
// it.
class LargeStateRefusal : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The compositor's sizes and states reach the window as spontaneous events.
        const bool resize = event->type() == QEvent::Resize;
        if ((!resize && event->type() != QEvent::WindowStateChange) || !event->spontaneous() ||
            !watched->isWindowType()) {
            return false;
        }
        auto* window = static_cast<QWindow*>(watched);
        QWidget* widget = WidgetOf(window);
        if (widget == nullptr || window->minimumSize() != window->maximumSize()) {
            return false;
        }
        FixedWindow* fixed = FixedWindow::Of(window);
        const bool waiting = fixed->waitingForNormalState;
        if (resize) {
            // While it waits, the window draws nothing at any size.
            if (!waiting) {
                KeepOwnSize(window);
            }
        } else if (waiting) {
            // The compositor has taken the state back, or insists on it: draw at its own size.
            fixed->waitingForNormalState = false;
            KeepOwnSize(window);
            widget->setUpdatesEnabled(true);
        } else if (window->windowStates() & kLarge) {
            widget->setUpdatesEnabled(false);
            fixed->waitingForNormalState = true;
            window->setWindowStates(window->windowStates() & ~kLarge);
        }
        return false;
    }
};

// A window's wait for the compositor to take a large state back, one per widget: the widget
// draws nothing while it lasts, and again at the answer or, should none come, half a second
// after the last request to leave (a later request starts the half second anew).
class LeavingLargeState : public QTimer {
  public:
    // Starts the wait, or starts it anew; nothing where the widget draws nothing for another
    // reason.
    static void Start(QWidget* widget) {
        LeavingLargeState* leaving = Of(widget);
        const bool waiting = leaving != nullptr && leaving->isActive();
        if (!waiting && !widget->updatesEnabled()) {
            return;
        }
        if (leaving == nullptr) {
            leaving = new LeavingLargeState(widget);
        }
        widget->setUpdatesEnabled(false);
        leaving->start();
    }

    // Ends the wait, if the widget is waiting: it draws again.
    static void End(QWidget* widget) {
        LeavingLargeState* leaving = Of(widget);
        if (leaving != nullptr && leaving->isActive()) {
            leaving->stop();
            widget->setUpdatesEnabled(true);
        }
    }

  private:
    explicit LeavingLargeState(QWidget* widget) : QTimer(widget) {
        setSingleShot(true);
        setInterval(std::chrono::milliseconds(500));
        connect(this, &QTimer::timeout, widget, [widget] { widget->setUpdatesEnabled(true); });
    }

    static LeavingLargeState* Of(const QWidget* widget) {
        for (QObject* child : widget->children()) {
            if (auto* leaving = dynamic_cast<LeavingLargeState*>(child)) {
                return leaving;
            }
        }
        return nullptr;
    }
};

// weston's desktop maximises any window, ends a client whose next frame is not of the
// maximised size, and takes a state back only after a frame of it (it compares a request with
// the last state committed). As Qt 6.4 keeps a window within its minimum and maximum sizes, a fixed
// window has neither there (it may be larger than the screen), answers a large state at the
// size asked for, and leaves it after that frame. Without size limits, a drag of its border
// resizes it as well: in the normal state it returns to its own size after each step.
class LargeStateAnswer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType()) {
            return false;
        }
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Show && window->isTopLevel()) {
            // Before the window is mapped, and after a message box has fixed its size.
            const bool known = FixedWindow::Of(window)->ownSize.isValid();
            TakeFixedSize(window);
            if (!known && FixedWindow::Of(window)->ownSize.isValid()) {
                // A size fixed anew while the window is shown is its own from then on.
                for (const auto changed :
                     {&QWindow::minimumWidthChanged, &QWindow::minimumHeightChanged,
                      &QWindow::maximumWidthChanged, &QWindow::maximumHeightChanged}) {
                    connect(
                        window, changed, window, [window] { TakeFixedSize(window); },
                        Qt::QueuedConnection);
                }
            }
        } else if (event->type() == QEvent::Resize && event->spontaneous() &&
                   !(window->windowStates() & kLarge)) {
            // The program's own resize to a size fixed anew may come first.
            TakeFixedSize(window);
            // Taken back at once, before the window's widget sees the size: no frame shows it,
            // and the title bar's buttons stay where they were. weston 10 sends the last size of
            // a drag again with each later configuration, as when a click activates the window:
            // answered a moment later, the window would shrink under the pointer between the
            // press and the release of a click on its close button, and the click be lost.
            const QSize own = FixedWindow::Of(window)->ownSize;
            if (own.isValid() && window->size() != own) {
                window->resize(own);
            }
        } else if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            if (window->windowStates() & kLarge) {
                // The compositor insists: weston gives the state back only after a frame of it.
                DrawAgain(WidgetOf(window));
                // Queued, so that it runs after the frame that the state change paints.
                QMetaObject::invokeMethod(
                    window, [window] { Leave(window); }, Qt::QueuedConnection);
            } else {
                // Back in the normal state: at its own size before it draws again.
                TakeFixedSize(window);
                const QSize own = FixedWindow::Of(window)->ownSize;
                if (own.isValid() && window->size() != own) {
                    window->resize(own);
                }
                DrawAgain(WidgetOf(window));
            }
        }
        return false;
    }

  private:
    // Asks to leave the large state, and draws nothing until the compositor has answered. Qt
    // applies the normal state (with the decorations, at the size of the large state) as soon
    // as the answer is read, but tells the window only on a later pass of the event loop; a
    // frame the compositor asked for meanwhile (a frame callback read just before) would show
    // the window at the large size in the normal state.
    static void Leave(QWindow* window) {
        QWidget* widget = WidgetOf(window);
        if (widget != nullptr) {
            LeavingLargeState::Start(widget);
        }
        window->setWindowStates(window->windowStates() & ~kLarge);
    }

    static void DrawAgain(QWidget* widget) {
        if (widget != nullptr) {
            LeavingLargeState::End(widget);
        }
    }

    // A fixed size (minimum = maximum) becomes the window's own, and the limits go.
    static void TakeFixedSize(QWindow* window) {
        if (window->minimumSize() != window->maximumSize()) {
            return;
        }
        FixedWindow::Of(window)->ownSize = window->minimumSize();
        window->setMinimumSize(QSize(0, 0));
        window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
};

}  // namespace

void RefuseLargeStates() {
    qApp->installEventFilter(new LargeStateRefusal(qApp));
}

void AnswerLargeStatesAsOnWestonDesktop() {
    qApp->installEventFilter(new LargeStateAnswer(qApp));
}
