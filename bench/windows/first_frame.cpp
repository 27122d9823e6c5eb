// How long a program takes from exec to the first picture of its window, read from the X
// server: the first top-level window mapped after the start, then the damage reports on it
// until none has come for a quiet spell; the last report before that spell is the first
// frame, whole. The program is then ended.
//   first_frame [-q QUIET_MS] [-t TIMEOUT_MS] COMMAND [ARG...]
// Prints two numbers in milliseconds: the wall time to the first frame, and the CPU time the
// program's process used in all (user and system; idle after its first frame, it adds next to
// little), which the load of a shared machine disturbs less. Exits 1 when no window was drawn
// in time. Run it in an X server without a window manager, which would map frames of its own.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

double CpuMilliseconds(const rusage& usage) {
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Waits until an X event is queued or the deadline has passed.
bool WaitForEvent(Display* display, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
    return true;
}

// Ends the program (SIGTERM, then SIGKILL if it is still there after three seconds) and
// returns the CPU time it used, in milliseconds.
double EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    rusage usage{};
    for (int i = 0; i < 300; ++i) {
        if (wait4(pid, nullptr, WNOHANG, &usage) != 0) {
            return CpuMilliseconds(usage);
        }
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    wait4(pid, nullptr, 0, &usage);
    return CpuMilliseconds(usage);
}

// Windows vanish under us as programs end; none of that concerns the measurement.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int quietMs = 150;
    int timeoutMs = 30'000;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "-q") == 0) {
            quietMs = std::atoi(argv[first + 1]);
        } else if (std::strcmp(argv[first], "-t") == 0) {
            timeoutMs = std::atoi(argv[first + 1]);
        } else {
            break;
        }
    }
    if (first >= argc || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: first_frame [-q QUIET_MS] [-t TIMEOUT_MS] COMMAND [ARG...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    const auto quiet = std::chrono::milliseconds(quietMs);
    Window window = 0;
    Damage damage = 0;
    std::optional<Clock::time_point> lastDrawn;
    while (WaitForEvent(display, lastDrawn ? std::min(*lastDrawn + quiet, deadline) : deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (window == 0 && event.type == MapNotify && event.xmap.event == root &&
            !event.xmap.override_redirect) {
            window = event.xmap.window;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (window != 0 && event.type == damageEvent + XDamageNotify &&
                   reinterpret_cast<XDamageNotifyEvent&>(event).drawable == window) {
            lastDrawn = Clock::now();
            XDamageSubtract(display, damage, None, None);
        }
        if (Clock::now() > deadline) {
            break;
        }
    }
    if (damage != 0) {
        XDamageDestroy(display, damage);
    }
    const double cpuMs = EndProgram(pid);
    XCloseDisplay(display);

    if (!lastDrawn) {
        std::fprintf(stderr, "first_frame: no window of %s was drawn within %d ms\n", argv[first],
                     timeoutMs);
        return 1;
    }
    std::printf("%.1f %.1f\n",
                std::chrono::duration<double, std::milli>(*lastDrawn - start).count(), cpuMs);
    return 0;
}
