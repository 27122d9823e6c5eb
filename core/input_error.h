#pragma once

#include <exception>

// The one failure signal of the calendar core: the entered date cannot be read or computed.
// It carries no data; ShowCalendar turns it into the input-error message.
class InputError : public std::exception {
  public:
    const char* what() const noexcept override { return "InputError"; }
};
