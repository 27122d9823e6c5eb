#pragma once

#include <QDialog>

#include "window_frame.h"

class QPushButton;

// The about window: the program's icon, title, version line and maker's notice, closed with its
// OK button. Created afresh for each opening and shown modally, centred on the screen of the
// window it belongs to:
//   Form2 form2(this);
//   form2.exec();
class Form2 : public QDialog {
    Q_OBJECT

  public:
    explicit Form2(QWidget* parent = nullptr);

    // Closing by the platform (or anything else that would cancel) counts as OK.
    void reject() override;
    // Showing centres the window's frame on its parent's screen. Each opening is a new window,
    // so a place the user dragged an earlier one to never carries over.
    void setVisible(bool visible) override;

  protected:
    // Esc is ignored; Enter presses the focused OK button.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Command1_Click();

    QPushButton* command1_ = nullptr;
    CentredFrame frame_;
};
