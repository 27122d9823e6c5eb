#include "fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

class NormalStateKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (const Qt::WindowStates states = window->windowState(); states & kLarge) {
                window->setWindowState(states & ~kLarge);
            }
        }
        return false;
    }

  private:
    static constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
};

}  // namespace

void KeepNormalStateOnX11(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        window->installEventFilter(new NormalStateKeeper(window));
    }
}
