#pragma once

#include <QObject>

// With a screen reader running, Qt's AT-SPI bridge holds each key event until the reader says
// whether it took the key (or 100 ms pass) and then posts it again to the window it was meant
// for; a shortcut is made from the keys before that. A quick Alt+H thus opens the Help menu
// first and then hands it the Alt press that began the shortcut, on which a menu closes. This
// filter, on the application, drops an Alt press posted again to a window under an open
// menu. An Alt press meant for the menu itself (to close it) is posted to the menu's own window
// and still closes it.
class MenuKeyReplayFilter : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
