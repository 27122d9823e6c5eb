#!/usr/bin/env bash
# Starts the real program in C.UTF-8 and in the Japanese, Chinese and Korean locales, where the
# font system names many faces in the user's language, and checks that the main window and the
# About window are the same, pixel for pixel, in every one of them.
#   locale_test.sh PROGRAM CLOSE_WINDOW      (inside an X server with no window manager)
# With E2E_KEEP_SHOTS set to a folder, the pictures are kept there.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

program=$1
close_window=$2
locales=(C.UTF-8 ja_JP.UTF-8 zh_CN.UTF-8 ko_KR.UTF-8)
for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
available=$(locale -a | tr '[:upper:]' '[:lower:]')
for locale in "${locales[@]}"; do
    name=$(tr '[:upper:]' '[:lower:]' <<<"${locale/UTF-8/utf8}")
    grep -qx "$name" <<<"$available" ||
        fail "the locale $locale is missing (scripts/install-deps.sh test generates it)"
done

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

window_count_is() { [[ $(visible_windows | wc -l) -eq $1 ]]; }
# A hash of a window's pixels (a PNG's own bytes carry time stamps).
window_pixels() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum; }

# Waits until window $1 shows a picture other than $2 and the same one twice in a row, and
# keeps it in $3.
shoot_when_settled() {
    local window=$1 before=$2 file=$3 now previous=
    for _ in $(seq 100); do
        now=$(window_pixels "$window")
        [[ $now != "$before" && $now == "$previous" ]] && break
        previous=$now
        sleep 0.05
    done
    [[ $now != "$before" && $now == "$previous" ]] || fail "the picture never settled ($file)"
    import -window "$window" "$file"
}

# The main window showing 29 February 2000 and the About window, in locale $1, in
# $1-main.png and $1-about.png.
shoot() {
    local locale=$1 main menu about before
    LANG=$locale LC_ALL=$locale "$program" &
    pid=$!
    wait_until 10 "no window in $locale" window_count_is 1
    main=$(visible_windows)
    # Typed from the keyboard, so that the focus ends on 表示: no text cursor blinks in a box.
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 2000
    xdotool key Tab ctrl+a
    xdotool type --delay 20 2
    xdotool key Tab ctrl+a
    xdotool type --delay 20 29
    xdotool key Tab
    before=$(window_pixels "$main")
    xdotool key space
    shoot_when_settled "$main" "$before" "$work/$locale-main.png"

    xdotool key alt+h
    wait_until 10 "Alt+H opened no menu in $locale" window_count_is 2
    menu=$(visible_windows | grep -v -x "$main")
    xdotool key a
    about_window() { visible_windows | grep -v -x -e "$main" -e "$menu"; }
    about_shown() { [[ -n $(about_window) ]]; }
    wait_until 10 "no About window in $locale" about_shown
    about=$(about_window)
    shoot_when_settled "$about" "" "$work/$locale-about.png"
    xdotool key Return
    wait_until 10 "the About window did not close in $locale" window_count_is 1

    "$close_window" "$main"
    reap "$pid" 10
    pid=
    ((exit_status == 0)) || fail "exit status $exit_status in $locale"
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/$locale"-*.png "$E2E_KEEP_SHOTS/"
}

xdotool mousemove 0 0  # off the windows, which would take the focus from under it
for locale in "${locales[@]}"; do
    shoot "$locale"
done
for locale in "${locales[@]:1}"; do
    for window in main about; do
        differ=$(compare -metric AE "$work/C.UTF-8-$window.png" "$work/$locale-$window.png" \
            null: 2>&1) || true
        [[ $differ == 0 ]] || fail "the $window window in $locale differs from C.UTF-8: $differ"
    done
done
echo "locale end-to-end: passed"
