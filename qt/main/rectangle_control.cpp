#include "rectangle_control.h"

#include <QPainter>

RectangleControl::RectangleControl(QColor border, int borderWidth, std::optional<QColor> fill,
                                   QWidget* parent)
    : QWidget(parent), border_(border), borderWidth_(borderWidth), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void RectangleControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), *fill_);
    }
    // Four bands rather than a pen, so that a wide outline stays inside the box.
    const int w = borderWidth_;
    painter.fillRect(0, 0, width(), w, border_);
    painter.fillRect(0, height() - w, width(), w, border_);
    painter.fillRect(0, w, w, height() - 2 * w, border_);
    painter.fillRect(width() - w, w, w, height() - 2 * w, border_);
}
