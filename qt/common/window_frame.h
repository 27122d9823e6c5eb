#pragma once

class QWidget;

// Moves a top-level window that is about to be shown so that its whole frame, title bar
// included, is centred on its screen's available area. Under an X11 window manager the frame's
// size is asked of the manager before the window is mapped (_NET_REQUEST_FRAME_EXTENTS), so the
// window appears in its place at once; without one, and where the manager does not say, the
// frame is taken to be the window itself. Wayland compositors place windows themselves.
void CentreFrameOnScreen(QWidget* window);
