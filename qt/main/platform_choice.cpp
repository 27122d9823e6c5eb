#include "platform_choice.h"

#include <QByteArray>
#include <algorithm>

#include "environment.h"
#include "start_messages.h"

#if defined(TOKIMEKURI_HAVE_WAYLAND)
#include "wayland_globals.h"
#endif

namespace {

// Whether the compositor named by WAYLAND_DISPLAY leaves the title bars to its clients; false
// where it does not answer, so that Qt tries it first and says why it fails.
bool LeavesTitleBarsToClients() {
#if defined(TOKIMEKURI_HAVE_WAYLAND)
    const auto& globals = WaylandGlobals();
    return globals && std::find(globals->begin(), globals->end(), "zxdg_decoration_manager_v1") ==
                          globals->end();
#else
    return false;
#endif
}

}  // namespace

void ChoosePlatform() {
    if (IsSet("QT_QPA_PLATFORM")) {
        return;
    }
    const bool x11 = IsSet("DISPLAY");
    const char* platform = nullptr;
    if (IsSet("WAYLAND_SOCKET")) {
        // A socket handed down by the compositor takes one connection only: Qt's.
        platform = "wayland;xcb";
    } else if (IsSet("WAYLAND_DISPLAY")) {
        platform = x11 && LeavesTitleBarsToClients() ? "xcb;wayland" : "wayland;xcb";
    } else if (x11) {
        platform = "xcb";
    } else {
        ExitWithoutDisplay();
    }
    qputenv("QT_QPA_PLATFORM", platform);
}
