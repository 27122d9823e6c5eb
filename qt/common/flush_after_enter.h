#pragma once

#include <functional>

class QWidget;

// Puts the picture of each top-level window on the screen once more after the pointer first
// enters it. Under metacity and marco, when a window appears under the pointer where a text box
// changes the pointer's shape, what Qt 6.4 has already drawn there is lost to black, and Qt,
// whose picture of the window has not changed, draws it no more. Call once the QApplication is
// made.
void FlushEachWindowAgainAfterFirstEnter();

// Calls `call` once: queued after the first enter event of `window`, or, where the pointer
// entered the window before it was exposed (it rests where the window appears), once the
// window is exposed. What FlushEachWindowAgainAfterFirstEnter does for each window, with the
// flush as `call`, for tests.
void CallOnceAfterFirstEnter(QWidget* window, std::function<void()> call);
