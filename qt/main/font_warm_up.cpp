#include "font_warm_up.h"

#ifdef TOKIMEKURI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp() {
#ifdef TOKIMEKURI_HAVE_FONTCONFIG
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
