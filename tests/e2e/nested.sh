# shellcheck shell=bash disable=SC2034,SC2154  # sets and reads the sourcing script's variables
# Compositors nested in the test's X server, and the program's windows in shots of them, for the
# end-to-end scripts to source after common.sh and pixels.sh. The script sets work (a private
# temporary folder); start_weston or the script itself sets output (the nested compositor's X
# window).

# Under AddressSanitizer, the leak check that the program makes before it ends on Wayland tells
# Qt's Wayland objects from the program's by the functions that made them (tests/lsan.supp),
# which only a full unwind of each allocation's stack sees: libwayland-client keeps no frame
# pointers.
[[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

# The set-up of a test of the program on weston: the tools it needs, a private folder in work,
# the program (pid) and weston (weston_pid) ended on exit, and on failure weston's log, the
# program's standard error and, where E2E_KEEP_SHOTS names a folder, the last shot kept there
# as NAME-failure.png and the program's whole standard error (its protocol log) as
# NAME-failure.log.
#   prepare_weston_test NAME
prepare_weston_test() {
    local tool
    for tool in weston xdotool import convert; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    done
    work=$(mktemp -d)
    pid=
    weston_pid=
    shot_name=$1
    trap end_weston_test EXIT
}

end_weston_test() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}

on_fail() {
    echo "--- weston's log:" >&2
    cat "$work/weston.log" >&2 || true
    echo "--- program's standard error, without its protocol log:" >&2
    grep -v '^\[' "$work/program.err" >&2 || true
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/shot.png" "$E2E_KEEP_SHOTS/$shot_name-failure.png" ||
        true
    # The whole protocol log too, which says what the program committed and when.
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/program.err" "$E2E_KEEP_SHOTS/$shot_name-failure.log" ||
        true
}

# Starts weston in an 800 x 600 window of the X server, with its X11 backend and the pixman
# renderer, on a socket of its own in $work/runtime; sets output, runtime, socket and
# weston_pid. No animations (a window's picture settles at once), a plain background
# (rgb(32,64,96)), no on-screen keyboard over the windows, and no key repeat (a key may be
# held down as long as a test needs).
#   start_weston [WESTON_ARG...]
start_weston() {
    runtime="$work/runtime"
    mkdir -m 0700 "$runtime"
    socket=tokimekuri-test
    cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[keyboard]
repeat-rate=0

[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
EOF
    XDG_RUNTIME_DIR=$runtime weston --config="$work/weston.ini" --backend=x11-backend.so \
        --use-pixman --width=800 --height=600 --socket=$socket "$@" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    output=
    wait_until 10 "weston did not start (its log: $work/weston.log)" weston_is_up
}

weston_is_up() {
    output=$(xdotool search --class 'Weston Compositor' 2>/dev/null | head -n 1 || true)
    [[ -n $output && -S $runtime/$socket ]]
}

# Moves the pointer to X, Y in the nested compositor's window. The pointer leaves the window
# first: weston's X11 backend follows the pointer by its motion from where it last entered,
# so a window it entered before weston was ready leaves weston's pointer elsewhere.
#   point_at X Y
point_at() {
    xdotool mousemove 1279 1023
    xdotool mousemove --window "$output" "$1" "$2"
}

shot() { import -window "$output" "$work/shot.png"; }

# Whether the main window's ヘルプ menu is open, in a new shot: its title is off the green ground.
menu_open() { shot; [[ $(pixel $((cx + 20)) $((cy + 8))) != "0,192,0" ]]; }

# Opens the ヘルプ menu with Alt+H, holding the keys until it shows, as a hand does: weston grants
# a menu's grab only for its latest key event, so a grab asked for on the press of H, where
# xdotool lets go at once, may come after the release and be refused.
open_help_menu() {
    xdotool keydown alt+h
    wait_until 10 "Alt+H did not open the menu" menu_open
    xdotool keyup alt+h
}

# The colour of a pixel of the last shot, as "R,G,B".
pixel() {
    convert "$work/shot.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
        -crop "1x1+$1+$2" info:
}

# The regions of one colour in the last shot, of 2000 pixels or more, one "WxH+X+Y" a line.
#   regions COLOUR
regions() {
    convert "$work/shot.png" -fill black +opaque "$1" -fill white -opaque "$1" \
        -define connected-components:verbose=true -define connected-components:area-threshold=2000 \
        -connected-components 8 null: | awk '/srgb\(255,255,255\)/ { print $2 }'
}

# Takes shots until the main window shows its green ground, alone (1) or with the About window
# (2), and sets cx, cy to the main window's client origin and ax, ay to the About window's:
# 352 x 316 below the main window's two rules, 230 x 127 for the About window.
#   find_windows 1|2
find_windows() {
    local want=$1 list main about
    for _ in $(seq 100); do
        shot
        list=$(regions 'rgb(0,192,0)')
        main=$(grep -m1 '^352x316+' <<<"$list" || true)
        about=$(grep -m1 '^230x12[0-9]+' <<<"$list" || true)
        if [[ -n $main ]] && { [[ $want == 1 && -z $about ]] || [[ $want == 2 && -n $about ]]; }; then
            IFS='+' read -r _ cx cy <<<"$main"
            cy=$((cy - 2))  # the two rules under the menu bar are not green
            if [[ -n $about ]]; then IFS='+' read -r _ ax ay <<<"$about"; fi
            return 0
        fi
        sleep 0.1
    done
    fail "expected $want window(s) of their own size, found: $(tr '\n' ' ' <<<"$list")"
}

# Number of pixels of a colour class in a box of the main window's client area.
count_pixels() { count_class "$work/shot.png" "$1" "$(($2 + cx))" "$(($3 + cy))" "$4" "$5"; }

# Clicks into the year box, types a date into the three boxes and presses 表示 with Space;
# waits until the panel (the grid and the sign behind it) changes, cell $4 shows $5 and cell $6
# shows no ink. The panel is read after the pointer has come to rest in the year box, and away
# from the boxes' blinking text cursor, so that only a drawing of the date can change it.
# Typing waits for the year box to show its focus frame: right after a modal window closes, the
# compositor may hand the main window the keyboard later than the click lands, and keys sent
# before then are lost. Qt 6.4 sometimes takes such a hand-over for a deactivation and draws no
# focus frame at all, yet takes the keys: after 3 s it types all the same.
#   show_date YEAR MONTH DAY CELL red|blue EMPTY_CELL
show_date() {
    local field deadline=$((SECONDS + 3))
    point_at $((cx + 40)) $((cy + 36))
    xdotool click 1
    until year_box_has_focus || ((SECONDS >= deadline)); do
        sleep 0.05
    done
    panel_before=$(panel_pixels)
    for field in "$1" "$2" "$3"; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$field"
        xdotool key Tab
    done
    xdotool key space
    wait_until 10 "after $1-$2-$3 cell $4 never showed $5 alone" shows_date "$4" "$5" "$6"
}

# Whether the year box's top border, in a new shot, differs from the month box's: only the box
# with the focus of an active window draws a focus frame.
year_box_has_focus() {
    shot
    [[ $(pixel $((cx + 40)) $((cy + 24))) != "$(pixel $((cx + 128)) $((cy + 24)))" ]]
}

# A hash of the panel of the main window's client area in the last shot.
panel_pixels() { convert "$work/shot.png" -crop "337x225+$((cx + 8))+$((cy + 56))" +repage rgb:- | md5sum; }

shows_date() {
    shot
    # shellcheck disable=SC2046
    [[ $(panel_pixels) != "$panel_before" ]] &&
        (($(count_pixels "$2" $(cell_box "$1")) >= 5)) &&
        (($(count_pixels ink $(cell_box "$3")) == 0))
}

# Protocol logs name an object interface@id (libwayland 1.21) or interface#id (1.23, which also
# puts the queue's name before the arrow), so the tests' patterns read either.

# From a program's WAYLAND_DEBUG log: how many frames it committed to a window while the
# configuration it had last acknowledged there asked for more than W x H (a maximised or
# full-screen state of its compositor).
#   large_frames LOG W H
large_frames() {
    awk -v w="$2" -v h="$3" '
        function id(pattern) { return match($0, pattern) ? substr($0, RSTART, RLENGTH) : "" }
        /get_xdg_surface\(new id/ { surface_of[id("xdg_surface[@#][0-9]+")] = id("wl_surface[@#][0-9]+") }
        /get_toplevel\(new id/ { frame_of[id("xdg_toplevel[@#][0-9]+")] = id("xdg_surface[@#][0-9]+") }
        !/->/ && /xdg_toplevel[@#][0-9]+\.configure\(/ {
            split(substr($0, index($0, "configure(") + 10), size, /[ ,]+/)
            large[frame_of[id("xdg_toplevel[@#][0-9]+")]] = size[1] + 0 > w || size[2] + 0 > h
        }
        /-> xdg_surface[@#][0-9]+\.ack_configure/ {
            frame = id("xdg_surface[@#][0-9]+"); acked_large[surface_of[frame]] = large[frame]
        }
        /-> wl_surface[@#][0-9]+\.attach\(wl_buffer/ { attached[id("wl_surface[@#][0-9]+")] = 1 }
        /-> wl_surface[@#][0-9]+\.commit\(\)/ {
            surface = id("wl_surface[@#][0-9]+")
            if (attached[surface] && acked_large[surface]) n++
            attached[surface] = 0
        }
        END { print n + 0 }' "$1"
}
