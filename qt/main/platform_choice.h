#pragma once

// Picks Qt's platform for the desktop the program starts on, unless QT_QPA_PLATFORM names one
// already (the user's choice always wins). Call it first thing in main(), before the
// QApplication is made:
// - on Wayland, natively where the compositor draws the windows' title bars itself
//   (zxdg_decoration_manager_v1: KDE, sway); through Xwayland where it does not and an X11
//   display is named too (GNOME), so that the title bar is the desktop's own and shows only
//   the buttons the window has; natively with Qt's own title bar where there is no Xwayland,
//   and on weston, whose X11 window manager does not centre the windows;
// - X11 where only an X11 display is named;
// - where no display is named at all, the process ends with the no-display message.
void ChoosePlatform();
