#pragma once

class CalendarView;

// Recomputes the whole display from the three entry texts of the view: the year's sign, the
// weekday name of the entered date and the month grid. A text that cannot be read, or a date
// that does not exist, shows the input-error message and changes nothing. An empty month or
// day text updates only the sign and shows no message. Lets no InputError out.
void ShowCalendar(CalendarView& view);
