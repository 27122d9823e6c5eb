#pragma once

#include <QIcon>
#include <QPixmap>

// The program icon: one 32 x 32 picture of a tear-off calendar page in the 16 VGA colours with
// a transparency mask. It is the windows' icon and the about window's picture.
QIcon ProgramIcon();

// The same 32 x 32 picture as a pixmap, for stretching into a picture control.
QPixmap ProgramPixmap();
