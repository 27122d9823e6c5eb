#!/usr/bin/env bash
# Run at the end of scripts/test.sh: fails if a process that the tests started still runs (a
# session bus, an accessibility bus, a compositor, an X server, a Wine server), after ending it.
# Such a process carries $TOKIMEKURI_TEST_RUN in its environment; the script that runs this one
# may, and so may this one.
set -uo pipefail
[[ -n ${TOKIMEKURI_TEST_RUN:-} ]] || exit 0
mark=TOKIMEKURI_TEST_RUN=$TOKIMEKURI_TEST_RUN

# With the shell's builtins only, so that no process of this script's is among those it finds.
leftovers() {
    local environ pid entry
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [[ $pid == "$$" || $pid == "$PPID" || $pid == "$BASHPID" ]] && continue
        while IFS= read -r -d '' entry; do
            [[ $entry == "$mark" ]] && { echo "$pid"; break; }
        done 2>/dev/null <"$environ"
    done
}

mapfile -t pids < <(leftovers)
[[ ${#pids[@]} -eq 0 ]] && exit 0
echo "FAIL: the tests left these running:" >&2
ps -o pid,ppid,user,args -p "$(IFS=,; echo "${pids[*]}")" >&2 || true
for signal in TERM KILL; do
    kill "-$signal" "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
        mapfile -t pids < <(leftovers)
        [[ ${#pids[@]} -eq 0 ]] && break 2
        sleep 0.1
    done
done
exit 1
