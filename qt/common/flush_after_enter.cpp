#include "flush_after_enter.h"

#include <QBackingStore>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class FlushAfterEnter : public QObject {
  public:
    explicit FlushAfterEnter(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            // Queued: Qt sets the pointer's shape after the enter events have been sent.
            QMetaObject::invokeMethod(this, &FlushAfterEnter::Flush, Qt::QueuedConnection);
            window_->removeEventFilter(this);
        }
        return false;
    }

  private:
    void Flush() {
        QWindow* handle = window_->windowHandle();
        QBackingStore* store = window_->backingStore();
        if (handle != nullptr && handle->isExposed() && store != nullptr) {
            store->flush(QRegion(window_->rect()), handle);
        }
        deleteLater();
    }

    QWidget* window_;
};

}  // namespace

void FlushAgainAfterFirstEnter(QWidget* window) {
    window->installEventFilter(new FlushAfterEnter(window));
}
