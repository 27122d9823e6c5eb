#pragma once

#include <QImage>
#include <QPixmap>

// The program icon: one 32 x 32 picture of a tear-off calendar page in the 16 VGA colours with
// a transparency mask. The windows' icon is made from it at every size, and it is the about
// window's picture.
QImage ProgramImage();

// The same 32 x 32 picture as a pixmap, for stretching into a picture control.
QPixmap ProgramPixmap();
