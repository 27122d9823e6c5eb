#include "wayland_globals.h"

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>

#include "library_symbol.h"

namespace {

// The libwayland-client functions used here, looked up at run time: a start on X11 does not
// load the library at all, and on Wayland it is the one that Qt's plugin loads.
struct WaylandClient {
    decltype(&wl_display_connect) display_connect = nullptr;
    decltype(&wl_display_disconnect) display_disconnect = nullptr;
    decltype(&wl_display_roundtrip) display_roundtrip = nullptr;
    decltype(&wl_proxy_marshal_constructor) proxy_marshal_constructor = nullptr;
    decltype(&wl_proxy_add_listener) proxy_add_listener = nullptr;
    decltype(&wl_proxy_destroy) proxy_destroy = nullptr;
    const wl_interface* registry_interface = nullptr;

    // Null where the library or one of its functions is missing.
    static const WaylandClient* Loaded() {
        static const WaylandClient client = Load();
        return client.registry_interface != nullptr ? &client : nullptr;
    }

  private:
    static WaylandClient Load() {
        WaylandClient client;
        // The handle stays open: Qt's Wayland plugin uses the same library.
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) {
            return client;
        }
        const auto find = [library](auto& symbol, const char* name) {
            return FindSymbol(library, symbol, name);
        };
        const bool all = find(client.display_connect, "wl_display_connect") &&
                         find(client.display_disconnect, "wl_display_disconnect") &&
                         find(client.display_roundtrip, "wl_display_roundtrip") &&
                         find(client.proxy_marshal_constructor, "wl_proxy_marshal_constructor") &&
                         find(client.proxy_add_listener, "wl_proxy_add_listener") &&
                         find(client.proxy_destroy, "wl_proxy_destroy");
        if (all) {
            find(client.registry_interface, "wl_registry_interface");
        }
        return client;
    }
};

void AddGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}

void RemoveGlobal(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kListener = {AddGlobal, RemoveGlobal};

std::optional<std::vector<std::string>> AskCompositor() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // A socket handed down in WAYLAND_SOCKET takes one connection only: Qt's.
    if (name == nullptr || *name == '\0' || std::getenv("WAYLAND_SOCKET") != nullptr) {
        return std::nullopt;
    }
    const WaylandClient* client = WaylandClient::Loaded();
    if (client == nullptr) {
        return std::nullopt;
    }
    wl_display* display = client->display_connect(name);
    if (display == nullptr) {
        return std::nullopt;
    }
    auto* registry = static_cast<wl_proxy*>(client->proxy_marshal_constructor(
        reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY, client->registry_interface,
        nullptr));
    std::vector<std::string> names;
    // The listener is a table of functions, which libwayland takes as an array of pointers.
    client->proxy_add_listener(
        registry, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&kListener)),
        &names);
    const bool answered = client->display_roundtrip(display) >= 0;
    client->proxy_destroy(registry);
    client->display_disconnect(display);
    if (!answered) {
        return std::nullopt;
    }
    return names;
}

}  // namespace

const std::optional<std::vector<std::string>>& WaylandGlobals() {
    static const std::optional<std::vector<std::string>> globals = AskCompositor();
    return globals;
}
