#include "platform_choice.h"

#include <QByteArray>
#include <algorithm>
#include <string>

#include "environment.h"
#include "start_messages.h"

#if defined(TOKIMEKURI_HAVE_WAYLAND)
#include "wayland_globals.h"
#endif

namespace {

// Whether the program goes through Xwayland rather than natively to the compositor named by
// WAYLAND_DISPLAY, where both are at hand: where the compositor leaves the title bars to its
// clients, Xwayland gives the window the desktop's own title bar with only the buttons it has
// (GNOME). Not on weston, whose X11 window manager puts every frame at 32,32 instead of
// centring it. False where the compositor does not answer, so that Qt tries it first and says
// why it fails.
bool PrefersXwayland() {
#if defined(TOKIMEKURI_HAVE_WAYLAND)
    const auto& globals = WaylandGlobals();
    if (!globals) {
        return false;
    }
    return std::none_of(globals->begin(), globals->end(), [](const std::string& global) {
        return global == "zxdg_decoration_manager_v1" || global.starts_with("weston_");
    });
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
        platform = x11 && PrefersXwayland() ? "xcb;wayland" : "wayland;xcb";
    } else if (x11) {
        platform = "xcb";
    } else {
        ExitWithoutDisplay();
    }
    qputenv("QT_QPA_PLATFORM", platform);
}
