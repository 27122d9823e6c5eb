#include "rectangle_control.h"

#include <QPainter>

#include "layout_units.h"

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
    for (const Band& band : OutlineBands(0, 0, width(), height(), borderWidth_)) {
        painter.fillRect(band.left, band.top, band.width, band.height, border_);
    }
}
