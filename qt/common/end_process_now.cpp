#include "end_process_now.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TOKIMEKURI_LEAK_CHECK
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOKIMEKURI_LEAK_CHECK
#endif

#ifdef TOKIMEKURI_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void EndProcessNow(int status) {
    std::fflush(nullptr);
#ifdef TOKIMEKURI_LEAK_CHECK
    // Ends the process with the sanitizer's exit status where it finds a leak. Everything the
    // toolkit still holds is reachable here, so only blocks that nothing points to are reported.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
