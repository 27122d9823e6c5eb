#pragma once

// Prepares the program's start on the desktop's window system. Call it once, first thing in
// main(), before the QApplication is made:
// - it picks Wayland where a Wayland display is named (falling back to X11) and X11 otherwise,
//   unless QT_QPA_PLATFORM names a platform already;
// - where no display can be opened, the process ends with one line on standard error that says
//   so and which variables were looked at, and status 1, instead of Qt's abort;
// - on Wayland, fixed-size windows answer a compositor's maximise or full screen at the size it
//   asks for, then return to their own size, so that the compositor never ends the connection.
void PrepareWindowSystem();
