#!/usr/bin/env bash
# The real program read by Orca, as a blind user hears it: Orca runs headless with its speech
# going through speech-dispatcher into ALSA's null device, and the test listens to what it
# says in its debug log (its "SPEECH OUTPUT" lines), driving the program by keyboard and pointer:
# start-up, Tab through the boxes, a press to 2000-02-29, the pointer over a day, the weekday
# and the sign, a Page Down, a Ctrl+Page Up and a click on a day, a press that fails, the About
# window opened with a quick Alt+H.
# Its Orca runs on the test's own X server, session bus and accessibility bus, so that a user's
# own Orca neither stops it nor hears it.
#   screen_reader_test.sh PROGRAM     (inside an X server with no manager, under dbus-run-session,
#                                      in a PID namespace of its own: own_processes.sh)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"
# shellcheck source=window_managers.sh
source "$(dirname "$0")/window_managers.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

program=$1
bus_launcher=/usr/libexec/at-spi-bus-launcher
need_tools xdotool xprop orca speech-dispatcher metacity
[[ -x $bus_launcher ]] || { echo "missing tool: $bus_launcher (at-spi2-core)" >&2; exit 1; }
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "run under dbus-run-session" >&2; exit 1; }
# One screen-reader test at a time on this machine, also from another checkout or a chroot, which
# share /dev/shm: two Orcas speaking at once on a loaded machine fall seconds behind.
exec 9>"/dev/shm/tokimekuri-orca-$(id -u).lock"
flock -w 200 9 || { echo "another screen-reader test held the lock for 200 s" >&2; exit 1; }

# shellcheck disable=SC2034  # ended at exit by name
pid='' wm_pid='' bus_pid='' orca_pid=''
scratch_folder_ending pid orca_pid bus_pid wm_pid
log=$work/orca.log
on_fail() {
    echo "--- what Orca said:" >&2
    spoken_since 1 >&2
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$log" "$E2E_KEEP_SHOTS/orca.log"
}

# The manager first: it gives the test a home and runtime folder of its own, in which the
# accessibility bus and speech-dispatcher put their sockets, apart from the user's own.
start_window_manager metacity "$work"
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
# shellcheck disable=SC2034  # ended at exit by name
bus_pid=$!

# speech-dispatcher, started by Orca, speaks into ALSA's null device.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca"
printf '%s\n' 'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' \
    >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
# No hang check, which ends Orca when a loaded machine keeps it busy for 10 s at start-up;
# mouse review on; the debug log written line by line, so that nothing is lost at the end.
cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
import orca.settings

orca.settings.timeoutTime = 0
orca.settings.enableMouseReview = True
orca.debug.debugFile.flush()
orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)
EOF
orca -u "$work/orca" --debug-file="$log" >"$work/orca.out" 2>&1 &
# shellcheck disable=SC2034  # ended at exit by name
orca_pid=$!

# What Orca has said from line FIRST of its log on, one utterance a line.
spoken_since() {
    tail -n "+$1" "$log" 2>/dev/null | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'\( *{.*}\)\?$/\1/p" || true
}
# The log's next line, where the next step's words begin.
mark() { echo $(($(wc -l <"$log") + 1)); }
# Whether Orca said what the extended regular expression PATTERN matches since line FROM.
#   said_like FROM PATTERN
said_like() { spoken_since "$1" | grep -qxE -- "$2"; }
# Waits until Orca has said an utterance that PATTERN matches since line FROM. Orca 48 says
# "button" and Orca 43 "push button".
#   hear FROM PATTERN WHAT
hear() { wait_until 20 "Orca did not say '$2' after $3; it said: $(spoken_since "$1" | tr '\n' '|')" said_like "$1" "$2"; }
# Fails if Orca said what PATTERN matches since line FROM.
#   never FROM PATTERN WHAT
never() { ! said_like "$1" "$2" || fail "Orca said '$2' $3"; }
# How often Orca said what the regular expression PATTERN matches since line FROM.
times_said_like() { spoken_since "$1" | grep -cxE -- "$2" || true; }

# Does ACTION and checks that Orca then announces what ANSWER matches once, and says no box or
# button coming into focus: the focus stays on 表示.
#   announced_once WHAT ANSWER ACTION [ARG...]
announced_once() {
    local what=$1 answer=$2 step count
    shift 2
    step=$(mark)
    "$@"
    wait_until 20 "Orca did not announce '$answer' after $what: $(spoken_since "$step" | tr '\n' '|')" \
        said_like "$step" "$answer"
    sleep 2
    count=$(times_said_like "$step" "$answer")
    ((count == 1)) || fail "Orca announced '$answer' $count times after $what"
    never "$step" "表示 (push )?button\\.|(西暦|月|日) text\\." "after $what: the focus moved"
    echo "Orca after $what: $(spoken_since "$step" | tr '\n' '|')"
}

# The pattern of what the program announces for the date YEAR-MONTH-DAY, with its weekday and
# the sign of its year, found here apart from the program. Qt 6.8 announces it; before, the
# program shows Orca a notification, which it says as such.
#   answer_for YEAR MONTH DAY
answer_for() {
    local weekdays=(日 月 火 水 木 金 土) signs=(子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥) weekday
    weekday=$(date -d "$(printf '%04d-%02d-%02d' "$1" "$2" "$3")" +%w)
    echo "(notification )?$1年$2月$3日 ${weekdays[weekday]}曜日、${signs[($1 - 4) % 12]}年\\.?"
}

wait_until 60 "Orca did not start: $(tail -n 5 "$work/orca.out")" grep -qs "SPEECH OUTPUT" "$log"
year=$(date +%Y) month=$(date +%-m) day=$(date +%-d)
start=$(mark)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
# shellcheck disable=SC2034  # ended at exit by name
pid=$!
wait_until 30 "no window" eval '[[ -n $(visible_windows) ]]'
main=$(visible_windows | head -n 1)

# Start-up: the year box with its caption and its whole value.
hear "$start" "西暦 text\\." "start-up"
hear "$start" "$year\\." "start-up"

# Tab through the boxes: each value whole.
step=$(mark)
xdotool key Tab
hear "$step" "月 text\\." "Tab to the month box"
hear "$step" "$month selected\\." "Tab to the month box"
step=$(mark)
xdotool key Tab
hear "$step" "日 text\\." "Tab to the day box"
hear "$step" "$day selected\\." "Tab to the day box"

# A press to 2000-02-29: the answer once, with the focus left on 表示. Each Tab waits for
# Orca's words, as a listener does: Orca late behind several focus changes (a loaded machine)
# passes over those no longer current, and says nothing for a focus that comes back to where
# it last spoke.
step=$(mark)
xdotool key Tab
hear "$step" "表示 (push )?button\\." "Tab from the day box to 表示"
for field in 2000 2 29; do
    step=$(mark)
    xdotool key Tab
    case $field in
        2000) hear "$step" "西暦 text\\." "Tab round to the year box" ;;
        2) hear "$step" "月 text\\." "Tab to the month box" ;;
        29) hear "$step" "日 text\\." "Tab to the day box" ;;
    esac
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$field"
done
step=$(mark)
xdotool key Tab
hear "$step" "表示 (push )?button\\." "Tab to 表示"
# Qt 6.8 announces it; before, the program shows Orca a notification, which it says as such.
answer="(notification )?2000年2月29日 火曜日、辰年\\.?"
announced_once "the press of 2000-02-29" "$answer" xdotool key space

# The pointer over the 13th (a Sunday, row 3 column 1), the weekday and the sign; Orca 43 says
# the role, Orca 48 not.
read -r _ _ _ height < <(client_of "$main")
menu_height=$((height - 318))
((menu_height > 10 && menu_height < 60)) || fail "window height $height leaves no menu bar"
for point in "36 172 13日 日曜日( label\\.)?" "320 40 曜日 火曜日( label\\.)?" "156 140 辰年( label\\.)?"; do
    read -r x y words <<<"$point"
    step=$(mark)
    xdotool mousemove --window "$main" "$x" "$((y + menu_height))"
    hear "$step" "$words" "the pointer at $x,$y"
done

# Leafing from the date shown, with the focus on 表示: a month on, a year back, and a click on
# the 25th of the month then shown (its cell from the weekday of the month's first day).
announced_once "Page Down from 2000-02-29" "$(answer_for 2000 3 29)" xdotool key Next
announced_once "Ctrl+Page Up from 2000-03-29" "$(answer_for 1999 3 29)" xdotool key ctrl+Prior
click_day() {
    local x y
    read -r x y _ < <(cell_box $(($(date -d 1999-03-01 +%w) + 24)))
    xdotool mousemove --window "$main" $((x + 12)) $((y + 12 + menu_height)) click 1
}
announced_once "a click on the 25th of March 1999" "$(answer_for 1999 3 25)" click_day

# A press that fails keeps its message box, and announces nothing.
xdotool key Tab  # back round to the year box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 abc
xdotool key Tab Tab Tab
step=$(mark)
xdotool key space
hear "$step" "正しい年月日を入力して下さい。" "a press that fails"
hear "$step" "OK (push )?button\\." "a press that fails"
xdotool key Return
sleep 1
never "$step" "$answer" "after a press that fails"

# The About window, opened from the keyboard.
step=$(mark)
# Alt+H tapped quickly: Qt's bridge hands the Alt press back to the program only after Orca
# let it pass, once the shortcut has opened the menu, which must stay open.
menu_open() { (($(visible_windows | wc -l) > 1)); }
xdotool key alt+h
wait_until 10 "Alt+H opened no menu" menu_open
sleep 0.5
menu_open || fail "the menu opened by a quick Alt+H closed again"
xdotool key a
hear "$step" "バージョン情報 dialog\\.?" "the About window"
hear "$step" "ＯＫ (push )?button\\." "the About window"
xdotool key Return
wait_until 10 "the About window did not close" eval '[[ -z $(about_window) ]]'
[[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$log" "$E2E_KEEP_SHOTS/orca.log"
