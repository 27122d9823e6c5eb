# shellcheck shell=bash disable=SC2034  # sets wm_pid for the sourcing script
# For end-to-end scripts to source: starting an X11 window manager on $DISPLAY, with its own
# home, configuration, cache and runtime folders under a work folder.
#   start_window_manager WM WORK    WM: openbox, kwin, metacity, marco, fluxbox or xfwm4
# Sets $wm_pid and waits until the manager runs; its output goes to WORK/wm.log. xfwm4 keeps its
# settings in xfconf, which needs a session bus: start the script under dbus-run-session.

start_window_manager() {
    local wm=$1 work=$2 command tool
    case $wm in
        openbox) command=(openbox) ;;
        # Without compositing: nothing here needs it, and it would keep a core busy.
        kwin) command=(env KWIN_COMPOSE=N kwin_x11) ;;
        metacity) command=(metacity) ;;
        marco) command=(marco) ;;
        fluxbox) command=(fluxbox) ;;
        xfwm4) command=(xfwm4 --compositor=off) ;;
        *) echo "unknown window manager: $wm" >&2; exit 2 ;;
    esac
    tool=${command[0]}
    [[ $tool != env ]] || tool=${command[2]}
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    [[ $wm != xfwm4 || -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] ||
        { echo "xfwm4 needs a session bus: run under dbus-run-session" >&2; exit 1; }

    export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    # fluxbox takes commands from fluxbox-remote, and leaves the background alone instead of
    # opening a window to say that it found no program to draw a wallpaper with.
    mkdir -p "$work/.fluxbox"
    echo "session.screen0.allowRemoteActions: true" >"$work/.fluxbox/init"
    echo "background: none" >"$work/.fluxbox/overlay"
    "${command[@]}" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_until 30 "$wm did not start" manager_runs
}

# EWMH: a manager runs once the root names a check window that names itself.
manager_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [[ -n $check ]] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}
