#pragma once

#include <QIcon>

// The windows' icon at every size a taskbar, a window switcher or a title bar asks for, from 16
// to 256 pixels: the pictures installed into the hicolor icon theme under the program's desktop
// id where they are present, else the compiled-in 32 x 32 picture scaled up pixel for pixel, as
// the installed sizes are made. Nothing is read or scaled until a size is asked for; X11 asks for
// every size as soon as the icon is set on a window.
QIcon ProgramWindowIcon();

// The sizes that the X11 window icon carries.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128, 256};
