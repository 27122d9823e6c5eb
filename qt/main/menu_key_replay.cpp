#include "menu_key_replay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

bool MenuKeyReplayFilter::eventFilter(QObject* watched, QEvent* event) {
    // The window system's own events are spontaneous; the bridge's are posted again.
    if (event->type() != QEvent::KeyPress || event->spontaneous() || !watched->isWindowType()) {
        return false;
    }
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt) {
        return false;
    }
    const QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr && popup->windowHandle() != watched;
}
