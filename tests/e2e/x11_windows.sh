# shellcheck shell=bash
# For end-to-end scripts to source: where the program's X11 windows are, read on $DISPLAY (run a
# function with DISPLAY=... before it to read another server). $pid is the program's process.

# The program's visible top-level windows, one id a line.
visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# The visible About window, by its title; empty where none is.
about_window() { xdotool search --onlyvisible --name '^バージョン情報$' 2>/dev/null | head -n 1 || true; }

# A client window's place and size as "X Y W H".
client_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { print x, y, w, $2 }'
}

# The frame of a client window as "X Y W H": the client grown by the frame extents that the
# manager publishes; "none" before it has published them.
frame_of() {
    local id=$1 x y w h extents left right top bottom
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    [[ -n $extents ]] || { echo "none"; return; }
    read -r x y w h < <(client_of "$id")
    IFS=',' read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Whether the manager has framed the window: it has published the frame's extents.
framed() { [[ $(frame_of "$1") != none ]]; }
