#pragma once

#include <windows.h>

// Sent by DispatchForWindow to `window` with a key press or a turn of the wheel (lParam: the
// MSG) that is meant for it or for one of its controls, before the control has it: an answer
// other than 0 takes the message, which then goes no further. Windows that do not handle it
// answer 0 from DefWindowProcW.
constexpr UINT kPreviewInputMessage = WM_APP + 0x3000;

// Hands one message of the thread to its window, with the keyboard interface of a dialog for
// `window`: Tab and Shift+Tab move through its WS_TABSTOP controls in z-order, and Enter
// presses the button that DM_GETDEFID names. `window` sees its key presses and wheel turns
// first (kPreviewInputMessage).
void DispatchForWindow(HWND window, MSG& message);

// Handles messages until the thread's quit message, which it returns the exit code of.
int RunMessageLoop(HWND window);

// Shows `window` modally over its owner: the owner takes no input until `done` is set, then
// the owner is enabled again before `window` is destroyed, so that Windows gives the owner back
// its activation (and the owner its focus). A quit message, or the window destroyed by anything
// else, ends the wait too; the quit message is posted again for the loop outside.
void RunModal(HWND window, const bool& done);

// What a window that is not a dialog answers to DM_GETDEFID: the focused push button, so that
// Enter presses the button that has the focus, and no button while the focus is elsewhere.
LRESULT FocusedButtonAsDefault(HWND window);
