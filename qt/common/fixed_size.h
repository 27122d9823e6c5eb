#pragma once

// Keeps every top-level window of fixed size (minimum = maximum) in its normal state: asked to
// take the maximised or full-screen state, it gives the state back at once and keeps its size
// and place. For X11 window managers that offer Maximize for any window (fluxbox's window menu
// does, whatever the size hints say). Call once the QApplication is made.
void KeepFixedSizeWindowsNormal();
