# What every end-to-end script shares, for them to source: failing, and waiting for a state.

# Ends the test with a message. A script that defines on_fail has it run first (to print logs
# or keep a screenshot). A script that compares with the program's today sets start_day to the
# date (`date +'%Y %-m %-d'`) before it starts the program: where the day has changed since,
# today moved under the test, which is skipped (status 77) instead.
fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then
        on_fail || true
    fi
    if [[ -n ${start_day:-} && $(date +'%Y %-m %-d') != "$start_day" ]]; then
        echo "SKIP: the day changed during the test, and with it the program's today" >&2
        exit 77
    fi
    exit 1
}

# Polls COMMAND every 0.05 s until it succeeds; fails after SECONDS with MESSAGE.
#   wait_until SECONDS MESSAGE COMMAND [ARG...]
wait_until() {
    local seconds=$1 message=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$message (waited ${seconds} s)"
        sleep 0.05
    done
}

# Waits up to SECONDS for process PID to end.
#   wait_for_exit PID SECONDS MESSAGE
wait_for_exit() {
    local pid=$1
    wait_until "$2" "$3" eval "! kill -0 $pid 2>/dev/null"
}

# Waits up to SECONDS for the child process PID to end and puts its exit status in
# $exit_status. Not in a command substitution: only the shell that started PID can reap it.
#   reap PID SECONDS
reap() {
    wait_for_exit "$1" "$2" "the program did not end"
    exit_status=0
    wait "$1" || exit_status=$?
}

# Fails unless every TOOL is on the PATH.
#   need_tools TOOL...
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    done
}

# Makes $work, a scratch folder, and at exit ends the processes whose ids the variables NAME...
# hold by then and removes the folder.
#   scratch_folder_ending NAME...
scratch_folder_ending() {
    work=$(mktemp -d)
    ended_at_exit=("$@")
    trap end_scratch EXIT
}
end_scratch() {
    # Named apart from the variables they read: a local "pid" would hide the caller's.
    local ended_name ended_pid ended_pids=() ended_alive
    for ended_name in "${ended_at_exit[@]}"; do
        ended_pid=${!ended_name:-}
        [[ -n $ended_pid ]] || continue
        kill "$ended_pid" 2>/dev/null || true
        ended_pids+=("$ended_pid")
    done
    # A process slow to end under load is killed after 10 s rather than left holding the test
    # until CTest's time-out.
    for _ in $(seq 100); do
        ended_alive=false
        for ended_pid in "${ended_pids[@]}"; do
            kill -0 "$ended_pid" 2>/dev/null && ended_alive=true
        done
        $ended_alive || break
        sleep 0.1
    done
    for ended_pid in "${ended_pids[@]}"; do
        kill -KILL "$ended_pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
