#pragma once

class QWidget;

// Keeps a fixed-size top-level window in its normal state on X11. Window managers that offer
// Maximize for any window (fluxbox's window menu does, whatever the size hints say) get the
// state back at once and return the window to its size and place. On Wayland the compositor's
// requests are answered elsewhere.
void KeepNormalStateOnX11(QWidget* window);
