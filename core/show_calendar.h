#pragma once

#include <string>

#include "month_paging.h"

class CalendarView;

// What one run of the display action drew, for those who tell it to the user.
struct DisplayOutcome {
    enum class Drawn {
        Nothing,  // bad input: the message was shown and the window left as it was
        Sign,     // an unfinished entry: only the year's sign
        Whole,    // the sign, the weekday and the month grid of date
    };
    Drawn drawn = Drawn::Nothing;
    std::string sign;     // Sign and Whole
    std::string weekday;  // Whole
    CalendarDate date;    // Whole
};

// Recomputes the whole display from the three entry texts of the view: the year's sign, the
// weekday name of the entered date and the month grid. A text that cannot be read, or a date
// that does not exist, shows the input-error message and changes nothing. An empty month or
// day text updates only the sign and shows no message. Lets no InputError out.
DisplayOutcome ShowCalendar(CalendarView& view);
