#include "font_warm_up.h"

#ifdef TOKIMEKURI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#endif

FontWarmUp::FontWarmUp() {
#ifdef TOKIMEKURI_HAVE_FONTCONFIG
    // One heap for both threads: what the configuration reader frees is then reused by the
    // window instead of being kept in a heap of the helper thread's own.
    mallopt(M_ARENA_MAX, 1);
    // FcInit is safe to race: a second caller either finds the configuration or builds its own.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() {
    Wait();
}

void FontWarmUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
