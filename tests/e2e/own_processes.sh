#!/usr/bin/env bash
# Runs COMMAND in a PID namespace of its own, whose /proc shows only COMMAND and what it starts:
# a program there that looks for others of its kind (Orca will not start beside another Orca of
# the user) finds only the test's own, and whatever COMMAND leaves running ends with it, also
# when the test is killed at its time-out. As root; as another user in a user namespace of its
# own where the system allows one, and else as it is.
#   own_processes.sh COMMAND [ARG...]
set -euo pipefail
namespace=(unshare --pid --fork --mount-proc --kill-child)
[[ $(id -u) -eq 0 ]] || namespace+=(--map-current-user)
if "${namespace[@]}" true 2>/dev/null; then
    exec "${namespace[@]}" "$@"
fi
echo "own_processes.sh: no PID namespace of its own here; running beside the others" >&2
exec "$@"
