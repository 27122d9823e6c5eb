#include "end_process_now.h"

#include <cstdio>
#include <cstdlib>

#include "leak_check.h"

void EndProcessNow(int status) {
    std::fflush(nullptr);
#ifdef TOKIMEKURI_LEAK_CHECK
    // Ends the process with the sanitizer's exit status where it finds a leak. Everything the
    // toolkit still holds is reachable here, so only blocks that nothing points to are reported.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
