#pragma once

// What the program says while Qt opens a display. Call HoldStartMessages() first thing in
// main(), before anything changes the environment, and before the QApplication is made:
// - Qt's messages are held until a display opens, then passed on unchanged; they are noise
//   when none opens (Qt tries one platform after another);
// - where Qt cannot start its platform because no display answers, the process ends with one
//   line on standard error that says so and names the variables looked at, and status 1,
//   instead of Qt's abort;
// - where Qt cannot start for another reason (a misspelt QT_QPA_PLATFORM, a broken plugin), it
//   ends with what Qt said, and status 1.
void HoldStartMessages();

// Ends the process with the no-display line and status 1.
[[noreturn]] void ExitWithoutDisplay();
