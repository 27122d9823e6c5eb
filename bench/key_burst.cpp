// How soon a window shows what a burst of keys asks for, as the X server sees it. Run inside an
// X server with the XTEST and DAMAGE extensions (Xvfb), with the keyboard focus on the window:
//   key_burst save WINDOW FILE
//     waits until the window has drawn nothing for 300 ms and keeps its picture in FILE;
//   key_burst send WINDOW FILE COUNT KEY [MODIFIER]
//     presses and releases KEY (an X key name: Next, Home) COUNT times at once, with MODIFIER
//     (Control_L) held, then waits for the window's picture to become FILE's, and prints
//     "ms drawings": from the first key sent to the drawing that made it so, and the drawings
//     (DAMAGE reports) until then.
// Exit status 1 when the picture does not come within 10 s, 2 on a usage or display error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "x_event_wait.h"

namespace {

int Usage() {
    std::fputs(
        "usage: key_burst save WINDOW FILE\n"
        "       key_burst send WINDOW FILE COUNT KEY [MODIFIER]\n",
        stderr);
    return 2;
}

// The window's pixels as the server holds them, row by row.
std::string Picture(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::string pixels(image->data, static_cast<std::size_t>(image->bytes_per_line) *
                                        static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return pixels;
}

// XTEST's key function, from the library that xdotool, which the benchmark needs, brings along;
// its development headers need not be installed.
using FakeKeyEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
FakeKeyEvent LoadFakeKeyEvent() {
    void* library = dlopen("libXtst.so.6", RTLD_NOW);
    return library == nullptr ? nullptr
                              : reinterpret_cast<FakeKeyEvent>(dlsym(library, "XTestFakeKeyEvent"));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        return Usage();
    }
    const std::string_view mode = argv[1];
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const char* file = argv[3];
    const bool send = mode == "send";
    if (window == 0 || (mode != "save" && !send) || (send && argc != 6 && argc != 7) ||
        (!send && argc != 4)) {
        return Usage();
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("key_burst: cannot open the X display\n", stderr);
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("key_burst: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    const auto isDamage = [&](const XEvent& event) {
        return event.type == damageEvent + XDamageNotify &&
               reinterpret_cast<const XDamageNotifyEvent*>(&event)->drawable == window;
    };

    if (!send) {
        const auto quiet = std::chrono::milliseconds(300);
        Clock::time_point drawn = Clock::now();
        while (WaitForEvent(display, drawn + quiet)) {
            XEvent event;
            XNextEvent(display, &event);
            if (isDamage(event)) {
                drawn = Clock::now();
                XDamageSubtract(display, damage, None, None);
            }
        }
        std::ofstream(file, std::ios::binary) << Picture(display, window);
        return 0;
    }

    std::ifstream in(file, std::ios::binary);
    const std::string wanted{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int count = std::atoi(argv[4]);
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(argv[5]));
    const KeyCode modifier = argc == 7 ? XKeysymToKeycode(display, XStringToKeysym(argv[6])) : 0;
    const FakeKeyEvent fakeKeyEvent = LoadFakeKeyEvent();
    if (wanted.empty() || count <= 0 || key == 0 || (argc == 7 && modifier == 0) ||
        fakeKeyEvent == nullptr) {
        std::fputs("key_burst: no picture, key or XTEST library\n", stderr);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    if (modifier != 0) {
        fakeKeyEvent(display, modifier, True, CurrentTime);
    }
    for (int i = 0; i < count; ++i) {
        fakeKeyEvent(display, key, True, CurrentTime);
        fakeKeyEvent(display, key, False, CurrentTime);
    }
    if (modifier != 0) {
        fakeKeyEvent(display, modifier, False, CurrentTime);
    }
    XFlush(display);

    const Clock::time_point deadline = start + std::chrono::seconds(10);
    int drawings = 0;
    while (WaitForEvent(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (!isDamage(event)) {
            continue;
        }
        const Clock::time_point drawn = Clock::now();
        ++drawings;
        XDamageSubtract(display, damage, None, None);
        if (Picture(display, window) == wanted) {
            std::printf("%.1f %d\n", Milliseconds(drawn - start).count(), drawings);
            return 0;
        }
    }
    std::fprintf(stderr,
                 "key_burst: the window did not show the picture within 10 s (%d drawings)\n",
                 drawings);
    return 1;
}
