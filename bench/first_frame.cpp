// How long a desktop program takes from exec until its first window is on the screen and drawn,
// and how much memory it used by then. Run inside an X server with no window manager (Xvfb):
//   first_frame [-c] [-q QUIET_MS] [-t TIMEOUT_MS] -- COMMAND [ARG...]
// Starts COMMAND, waits for the first top-level window to be mapped, then follows the X DAMAGE
// reports on that window until none has come for QUIET_MS (150 by default): the frame counts as
// drawn at the last report before that quiet spell. Then ends COMMAND with SIGTERM and prints
// one line, "mapped_ms drawn_ms peak_rss_MiB". Exit status 0 when a window was mapped, 1 when
// none was within TIMEOUT_MS (20000 by default), 2 on a usage or display error.
// With -c (for programs under Wine, which maps a window before it draws anything in it), a
// window counts only once it has reported a drawing, and the line is "drawn_ms cpu_ms": the CPU
// time of COMMAND's process in all (user and system; idle after its first frame, it adds next
// to nothing), which the load of a shared machine disturbs less than the wall time.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "x_event_wait.h"

namespace {

int Usage() {
    std::fputs("usage: first_frame [-c] [-q QUIET_MS] [-t TIMEOUT_MS] -- COMMAND [ARG...]\n",
               stderr);
    return 2;
}

// A window may vanish while it is watched; its errors are expected and carry no news.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Ends the child and returns what it used; a child that ignores SIGTERM for three seconds is
// killed.
rusage EndChild(pid_t pid) {
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    return usage;
}

double CpuMilliseconds(const rusage& usage) {
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char* argv[]) {
    int quietMs = 150;
    int timeoutMs = 20000;
    bool cpu = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "-c") {
            cpu = true;
            continue;
        }
        if (first + 1 >= argc || (option != "-q" && option != "-t")) {
            return Usage();
        }
        (option == "-q" ? quietMs : timeoutMs) = std::atoi(argv[++first]);
    }
    if (first >= argc || quietMs <= 0 || timeoutMs <= 0) {
        return Usage();
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first_frame: cannot open the X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("first_frame: the X server has no DAMAGE extension\n", stderr);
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
    if (pid < 0) {
        std::perror("first_frame: fork");
        return 2;
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    const auto quiet = std::chrono::milliseconds(quietMs);
    Window window = 0;
    Damage damage = 0;
    Clock::time_point mapped;
    Clock::time_point drawn;
    bool damaged = false;
    // Under -c the quiet spell starts at the first drawing, not at the map.
    while (WaitForEvent(display, window != 0 && (damaged || !cpu) ? drawn + quiet : deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        const Clock::time_point now = Clock::now();
        if (window == 0 && event.type == MapNotify && event.xmap.event == root &&
            !event.xmap.override_redirect) {
            window = event.xmap.window;
            mapped = drawn = now;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
        } else if (window != 0 && event.type == damageEvent + XDamageNotify &&
                   reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == window) {
            drawn = now;
            damaged = true;
            XDamageSubtract(display, damage, None, None);
        }
        if (now > deadline) {
            break;
        }
    }
    if (damage != 0) {
        XDamageDestroy(display, damage);
    }
    const rusage usage = EndChild(pid);
    XCloseDisplay(display);
    if (window == 0 || (cpu && !damaged)) {
        std::fprintf(stderr, "first_frame: no window %s within %d ms\n", cpu ? "drawn" : "mapped",
                     timeoutMs);
        return 1;
    }
    if (cpu) {
        std::printf("%.1f %.1f\n", Milliseconds(drawn - start).count(), CpuMilliseconds(usage));
    } else {
        std::printf("%.1f %.1f %.3f\n", Milliseconds(mapped - start).count(),
                    Milliseconds(drawn - start).count(), usage.ru_maxrss / 1024.0);
    }
    return 0;
}
