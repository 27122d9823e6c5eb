#pragma once

// Ends the process with `status` at once, without Qt's teardown: standard output and error are
// flushed, and in a build with LeakSanitizer the leak check that the end of the process would
// make runs first, so that what the program leaked is still reported.
[[noreturn]] void EndProcessNow(int status);
