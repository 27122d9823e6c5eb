// A window manager as slow and careless as a busy compositor can be: it names the frame request
// among those it supports but answers none, maps each window exactly where the window asked,
// whatever its window gravity, and only then names a frame of 4 pixels at the sides and the
// bottom and 30 at the top, which it does not draw. Moves the window asks for later are made as
// asked. It runs until it is killed.
//   gravity_blind_manager     (in an X server without a manager)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

bool otherManager = false;

int OnStartError(Display* /*display*/, XErrorEvent* error) {
    otherManager = error->error_code == BadAccess;
    return 0;
}

// Windows may be gone by the time a request about them arrives.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "gravity_blind_manager: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(OnStartError);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (otherManager) {
        std::fprintf(stderr, "gravity_blind_manager: another window manager runs\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);

    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);

    const std::array<long, 4> frame = {4, 4, 30, 4};  // left, right, top, bottom
    const std::array<Atom, 3> features = {check, request, extents};
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(features.data()),
                    static_cast<int>(features.size()));
    // The check window goes last: once it is named, the manager is ready.
    const Window checkWindow = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const char* const managerName = "gravity-blind";
    XChangeProperty(display, checkWindow, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(managerName),
                    static_cast<int>(std::strlen(managerName)));
    XChangeProperty(display, checkWindow, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&checkWindow), 1);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&checkWindow), 1);
    XFlush(display);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapRequest: {
                const Window window = event.xmaprequest.window;
                XMapWindow(display, window);
                XChangeProperty(display, window, extents, XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(frame.data()),
                                static_cast<int>(frame.size()));
                XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
                break;
            }
            case ConfigureRequest: {
                const XConfigureRequestEvent& asked = event.xconfigurerequest;
                XWindowChanges changes{};
                changes.x = asked.x;
                changes.y = asked.y;
                changes.width = asked.width;
                changes.height = asked.height;
                changes.border_width = asked.border_width;
                changes.sibling = asked.above;
                changes.stack_mode = asked.detail;
                XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask),
                                 &changes);
                break;
            }
            default:
                break;
        }
        XFlush(display);
    }
}
