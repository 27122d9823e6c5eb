#include "flush_after_enter.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

class CallAfterFirstEnter : public QObject {
  public:
    CallAfterFirstEnter(QWidget* window, std::function<void()> call)
        : QObject(window), window_(window), call_(std::move(call)) {
        window_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool entered = watched == window_ && event->type() == QEvent::Enter;
        const bool exposed =
            entered_ && watched == window_->windowHandle() && event->type() == QEvent::Expose;
        if ((entered || exposed) && !queued_) {
            // Queued: Qt sets the pointer's shape after the enter events have been sent, and
            // draws an exposed window's picture when the expose event is handled.
            queued_ = true;
            QMetaObject::invokeMethod(this, &CallAfterFirstEnter::CallIfExposed,
                                      Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void CallIfExposed() {
        queued_ = false;
        entered_ = true;
        QWindow* handle = window_->windowHandle();
        if (handle == nullptr || !handle->isExposed()) {
            // Entered before the window is on the screen: its first exposure ends the wait.
            if (handle != nullptr && handle != watchedHandle_) {
                handle->installEventFilter(this);
                watchedHandle_ = handle;
            }
            return;
        }
        call_();
        window_->removeEventFilter(this);
        if (watchedHandle_ != nullptr) {
            watchedHandle_->removeEventFilter(this);
        }
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> call_;
    QPointer<QWindow> watchedHandle_;
    bool entered_ = false;
    bool queued_ = false;
};

// Starts the wait for the first enter of each window when it is first shown, before it is on
// the screen (the show event comes before the window is mapped).
class FlushEachWindow : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog) ||
            started_.contains(window)) {
            return false;
        }
        started_.insert(window);
        connect(window, &QObject::destroyed, this,
                [this](QObject* gone) { started_.remove(gone); });
        CallOnceAfterFirstEnter(window, [window] {
            if (QBackingStore* store = window->backingStore()) {
                store->flush(QRegion(window->rect()), window->windowHandle());
            }
        });
        return false;
    }

  private:
    QSet<const QObject*> started_;
};

}  // namespace

void FlushEachWindowAgainAfterFirstEnter() {
    qApp->installEventFilter(new FlushEachWindow(qApp));
}

void CallOnceAfterFirstEnter(QWidget* window, std::function<void()> call) {
    new CallAfterFirstEnter(window, std::move(call));
}
