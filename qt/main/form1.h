#pragma once

#include <QDate>
#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>

#include "calendar_view.h"
#include "month_paging.h"
#include "paging_input.h"
#include "show_calendar.h"
#include "window_frame.h"

class Announcer;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: three entry boxes, the Display button, the weekday name, the twelve-year
// sign and the month grid. Its controls realise the CalendarView of the display action.
class Form1 : public QMainWindow, public CalendarView {
    Q_OBJECT

  public:
    // clock gives today's local date; Form_Load reads it once.
    explicit Form1(std::function<QDate()> clock, QWidget* parent = nullptr);

    // Fills the boxes with today's date and draws its display; run once, before the first show.
    void Form_Load();

    std::string YearText() const override;
    std::string MonthText() const override;
    std::string DayText() const override;
    void SetZodiacCaption(std::string_view text) override;
    void SetWeekdayCaption(std::string_view text) override;
    void SetDayCellCaption(int index, std::string_view text) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;

    // Showing centres the window's frame on the screen the user is working on.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Page Up/Down, with Ctrl, and Ctrl+Home leaf through the calendar wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;
    // A notch of the wheel down shows the next month, up the previous one.
    void wheelEvent(QWheelEvent* event) override;
    // Refused while the About window or the message box is open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls(QWidget* client);
    void CreateMenu();
    void Command1_Click();
    // Runs the display action and returns what it drew; a whole display makes its date the one
    // the window shows.
    DisplayOutcome Display();
    // Writes the date into the boxes as at start-up and shows it as a press of 表示 does; none
    // (past the ends of the range), or a modal window open, leaves everything as it is.
    void ShowDate(std::optional<CalendarDate> date);
    // Handles a key that leafs through the calendar; false for any other key.
    bool PageByKey(const QKeyEvent& event);
    // The date the clock gives now.
    CalendarDate Today() const;
    void mnuver_Click();
    void ReturnFocusAfterModal();
    // Tells screen readers the answer of a press, once, leaving the focus where it is.
    void Announce(const QString& answer);

    std::function<QDate()> clock_;
    // The date of the last whole display, from which the window leafs on: not the boxes, which
    // may hold half-typed text.
    CalendarDate shown_;
    WheelNotches wheelNotches_;
    CentredFrame frame_;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label14 = nullptr;
    std::array<QLabel*, kDayCellCount> Label13{};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    Announcer* announcer_ = nullptr;
#endif
};
