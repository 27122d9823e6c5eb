#include "fixed_size.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class NormalStateKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->minimumSize() != window->maximumSize()) {
            return false;
        }
        if (const Qt::WindowStates states = window->windowState(); states & kLarge) {
            window->setWindowState(states & ~kLarge);
        }
        return false;
    }

  private:
    static constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
};

}  // namespace

void KeepFixedSizeWindowsNormal() {
    qApp->installEventFilter(new NormalStateKeeper(qApp));
}
