#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The interfaces that the Wayland compositor named by WAYLAND_DISPLAY offers, such as
// "zxdg_decoration_manager_v1" (it draws the windows' title bars) or "weston_desktop_shell"
// (weston's desktop); nothing where none answers or the display is a handed-down socket. Asked
// once, on a connection of its own, through the libwayland-client that Qt's Wayland plugin uses; a
// start on X11 never loads it.
const std::optional<std::vector<std::string>>& WaylandGlobals();

// Whether WaylandGlobals() holds `global`.
bool WaylandCompositorOffers(std::string_view global);

// The same asked anew, waiting at most `wait` for the answer: nothing where none came in time.
std::optional<std::vector<std::string>> AskWaylandCompositor(std::chrono::milliseconds wait);
