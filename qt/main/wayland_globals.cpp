#include "wayland_globals.h"

#include <dlfcn.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "environment.h"
#include "library_symbol.h"

namespace {

// The libwayland-client functions used here, looked up at run time: a start on X11 does not
// load the library at all, and on Wayland it is the one that Qt's plugin loads.
struct WaylandClient {
    decltype(&wl_display_connect) display_connect = nullptr;
    decltype(&wl_display_disconnect) display_disconnect = nullptr;
    decltype(&wl_display_get_fd) display_get_fd = nullptr;
    decltype(&wl_display_flush) display_flush = nullptr;
    decltype(&wl_display_prepare_read) display_prepare_read = nullptr;
    decltype(&wl_display_cancel_read) display_cancel_read = nullptr;
    decltype(&wl_display_read_events) display_read_events = nullptr;
    decltype(&wl_display_dispatch_pending) display_dispatch_pending = nullptr;
    decltype(&wl_proxy_marshal_constructor) proxy_marshal_constructor = nullptr;
    decltype(&wl_proxy_add_listener) proxy_add_listener = nullptr;
    decltype(&wl_proxy_destroy) proxy_destroy = nullptr;
    const wl_interface* registry_interface = nullptr;
    const wl_interface* callback_interface = nullptr;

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
                         find(client.display_get_fd, "wl_display_get_fd") &&
                         find(client.display_flush, "wl_display_flush") &&
                         find(client.display_prepare_read, "wl_display_prepare_read") &&
                         find(client.display_cancel_read, "wl_display_cancel_read") &&
                         find(client.display_read_events, "wl_display_read_events") &&
                         find(client.display_dispatch_pending, "wl_display_dispatch_pending") &&
                         find(client.proxy_marshal_constructor, "wl_proxy_marshal_constructor") &&
                         find(client.proxy_add_listener, "wl_proxy_add_listener") &&
                         find(client.proxy_destroy, "wl_proxy_destroy") &&
                         find(client.callback_interface, "wl_callback_interface");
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

void Done(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener kDoneListener = {Done};

// Adds a listener, a table of functions, which libwayland takes as an array of pointers.
template <typename Listener>
void Listen(const WaylandClient& client, wl_proxy* proxy, const Listener& listener, void* data) {
    client.proxy_add_listener(
        proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

// Handles the display's events until `done` is set, waiting at most `wait` in all; false where
// the compositor did not answer in time or the connection failed.
bool DispatchUntil(const WaylandClient& client, wl_display* display, const bool& done,
                   std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done) {
        while (client.display_prepare_read(display) != 0) {
            if (client.display_dispatch_pending(display) < 0) {
                return false;
            }
        }
        if (done) {
            client.display_cancel_read(display);
            break;
        }
        client.display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd socket{client.display_get_fd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&socket, 1, static_cast<int>(left.count())) : 0;
        if (ready <= 0) {
            client.display_cancel_read(display);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        if (client.display_read_events(display) < 0 ||
            client.display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> AskWaylandCompositor(std::chrono::milliseconds wait) {
    // A socket handed down in WAYLAND_SOCKET takes one connection only: Qt's.
    if (!IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET")) {
        return std::nullopt;
    }
    const WaylandClient* client = WaylandClient::Loaded();
    if (client == nullptr) {
        return std::nullopt;
    }
    wl_display* display = client->display_connect(std::getenv("WAYLAND_DISPLAY"));
    if (display == nullptr) {
        return std::nullopt;
    }
    auto* registry = static_cast<wl_proxy*>(client->proxy_marshal_constructor(
        reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY, client->registry_interface,
        nullptr));
    std::vector<std::string> names;
    Listen(*client, registry, kListener, &names);
    // The compositor answers a sync once it has sent everything asked for before it.
    auto* sync = static_cast<wl_proxy*>(
        client->proxy_marshal_constructor(reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_SYNC,
                                          client->callback_interface, nullptr));
    bool done = false;
    Listen(*client, sync, kDoneListener, &done);
    const bool answered = DispatchUntil(*client, display, done, wait);
    client->proxy_destroy(sync);
    client->proxy_destroy(registry);
    client->display_disconnect(display);
    if (!answered) {
        return std::nullopt;
    }
    return names;
}

const std::optional<std::vector<std::string>>& WaylandGlobals() {
    // A compositor answers within milliseconds; one that does not would hold up the start.
    static const std::optional<std::vector<std::string>> globals =
        AskWaylandCompositor(std::chrono::seconds(2));
    return globals;
}

bool WaylandCompositorOffers(std::string_view global) {
    const auto& globals = WaylandGlobals();
    return globals && std::find(globals->begin(), globals->end(), global) != globals->end();
}
