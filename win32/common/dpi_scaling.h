#pragma once

#include <windows.h>

// The layouts are in twips and points; a window places them at its own DPI (96 at 100 %,
// 144 at 150 %), which per-monitor awareness lets differ from monitor to monitor.

// A layout box in client pixels at `dpi`; each edge is scaled on its own, as at 96 DPI.
RECT TwipsRect(int left, int top, int width, int height, int dpi);

// A line or border width given in pixels at 96 DPI, at `dpi` (never thinner than 1 pixel).
int ScaledPen(int pixels, int dpi);

// The em height in pixels of a font of `points` at `dpi`.
int PointsToPixels(double points, int dpi);

// Sizes the window so that its client area, under its title bar and menu bar, is exactly
// width x height pixels at `dpi`; its top-left corner stays.
void SizeFrameToClient(HWND window, int width, int height, int dpi);

// Where a frame of `frame` size goes on a work area: centred along each axis where it fits,
// from the area's left or top edge where it does not, so that its title bar stays on the
// screen.
POINT CentredFrameOrigin(SIZE frame, const RECT& work);

// Moves the window to CentredFrameOrigin on the work area (the screen less the taskbar) of the
// monitor it is on, or of `onMonitorOf`'s monitor when given.
void CentreOnWorkArea(HWND window, HWND onMonitorOf = nullptr);
