#pragma once

#include <QIcon>

// The windows' icon at any size a taskbar, a window switcher or a title bar asks for: the
// compiled-in 32 x 32 picture scaled pixel for pixel, which is how the sizes installed into the
// hicolor theme are made, so the two are the same pictures. Nothing is scaled until a size is
// asked for.
QIcon ProgramWindowIcon();

// The sizes that the icon offers, and so the sizes an X11 window carries: every size a taskbar
// draws up to 200 %. Desktops that draw larger icons (window switchers) take the installed
// hicolor icon, 16 to 256 pixels, through the desktop entry; offering those sizes here would
// make every start scale and send them, a quarter of a megabyte for 256 x 256 alone.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};
