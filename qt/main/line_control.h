#pragma once

#include <QColor>
#include <QWidget>

// A solid horizontal line of the layout, as wide as the widget and as thick as it is high.
// It only decorates: it takes neither the mouse nor the focus.
class LineControl : public QWidget {
    Q_OBJECT

  public:
    LineControl(QColor colour, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};
