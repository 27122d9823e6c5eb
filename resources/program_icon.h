#pragma once

#include "picture.h"

// The program icon: one 32 x 32 picture of a tear-off calendar page in the 16 VGA colours with
// a transparency mask (alpha 0 or 255). Every front end makes its window icons and its about
// window's picture from it, and the icon files are scaled from it.
inline constexpr int kProgramIconSide = 32;

Picture ProgramIcon();
