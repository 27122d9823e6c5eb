#pragma once

// Keep windows of fixed size (minimum = maximum) out of the maximised and full-screen states on
// Wayland, where a compositor may ask any window to take them. Call one of them once the
// QApplication is made.

// Where the compositor takes a state back as soon as it is asked to: the window asks at once to
// leave the state and draws nothing until the compositor has taken it back, so no frame of that
// state shows; where the compositor sends the state again (a shell that shows every window full
// screen), it draws at its own size, which such a shell centres.
void RefuseLargeStates();

// weston's desktop ends a client that does not fill a maximised state and gives the state back
// only after a frame of it: there a fixed window has no minimum or maximum size and shows one
// frame of the state before it leaves.
void AnswerLargeStatesAsOnWestonDesktop();
