#include "font_warm_up.h"

#ifdef TOKIMEKURI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "leak_check.h"

FontWarmUp::FontWarmUp() {
#ifdef TOKIMEKURI_HAVE_FONTCONFIG
    // FcInit is safe to race: a second caller either finds the configuration or builds its own.
    thread_ = std::thread([] {
#ifdef TOKIMEKURI_LEAK_CHECK
        // Parsing the configuration leaves a block that no pointer the leak checker sees reaches,
        // though fontconfig frees it with the configuration at Qt's teardown; the check that
        // ends the process on Wayland, made while the configuration lives, would report it.
        // Only the loading of the configuration is left out of the check.
        __lsan::ScopedDisabler keepConfiguration;
#endif
        FcInit();
    });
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
