#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// A rectangle of the layout: an outline of a given width drawn inside its box, over an optional
// solid fill. It only decorates: it takes neither the mouse nor the focus.
class RectangleControl : public QWidget {
    Q_OBJECT

  public:
    RectangleControl(QColor border, int borderWidth, std::optional<QColor> fill, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor border_;
    int borderWidth_;
    std::optional<QColor> fill_;
};
