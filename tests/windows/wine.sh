# A private Wine prefix for one test, for the Windows tests to source after common.sh.
#   new_wine_prefix      makes a prefix in a new temporary folder with scripts/wine-prefix.sh
#                        (X11 display driver, Japanese font links) and exports WINEPREFIX;
#                        end_wine_prefix, from the script's EXIT trap, ends its server and
#                        removes it
#   run_wine LOG ARG...  runs a Windows program (wine's ARG...) with its output in the file LOG
# Every Wine command's output goes to a file: Wine's services, which the first program of a
# prefix starts, inherit it and would hold CTest's pipe open after the test.

wine_script="$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh"
wine_loader=$("$wine_script" --loader) || fail "Wine is not installed (Debian packages wine, wine64)"
wine_server=$(dirname "$wine_loader")/wineserver
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
unset WINEARCH WINESERVER WINELOADER
wine_home=

new_wine_prefix() {
    wine_home=$(mktemp -d "${TMPDIR:-/tmp}/tokimekuri-wine.XXXXXX")
    wine_logs=$wine_home/logs
    mkdir "$wine_logs"
    export WINEPREFIX=$wine_home/prefix
    "$wine_script" "$WINEPREFIX" >"$wine_logs/prefix.log" 2>&1 ||
        fail "no Wine prefix: $(tail -n 5 "$wine_logs/prefix.log")"
    # The script leaves a server running for a minute after the last program; the next program
    # starts one that ends a few seconds after the last program, which wait_for_wine waits for.
    "$wine_server" -k
    "$wine_server" -w
}

run_wine() {
    local log=$1
    shift
    "$wine_loader" "$@" >>"$wine_logs/$log" 2>&1 </dev/null
}

# Waits until every program of the prefix has ended, and its server with them.
wait_for_wine() { "$wine_server" -w; }

# The last lines of every log that has any, for on_fail.
print_wine_logs() {
    local log
    for log in "$wine_logs"/*.log; do
        [[ -s $log ]] && { echo "--- $log"; tail -n 20 "$log"; }
    done >&2
}

end_wine_prefix() {
    [[ -n $wine_home && -d $wine_home ]] || return 0
    "$wine_server" -k 2>/dev/null || true
    "$wine_server" -w 2>/dev/null || true
    rm -rf "$wine_home"
}

# The visible X windows whose title is exactly NAME (of process PID, if given), one id a line.
# xdotool's own --name pattern is unreliable with Japanese titles.
#   windows_named NAME [PID]
windows_named() {
    local window
    for window in $(xdotool search --all --onlyvisible ${2:+--pid "$2"} --name . 2>/dev/null); do
        [[ $(xprop -id "$window" _NET_WM_NAME 2>/dev/null) == "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]] &&
            echo "$window"
    done
    return 0
}
