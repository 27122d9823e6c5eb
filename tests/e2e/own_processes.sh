#!/usr/bin/env bash
# Runs COMMAND in a PID namespace of its own, whose /proc shows only COMMAND and what it starts:
# a program there that looks for others of its kind (Orca will not start beside another Orca of
# the user) finds only the test's own, and whatever COMMAND leaves running ends with it, also
# when the test is killed at its time-out. As root; as another user in a user namespace of its
# own where the system allows one, and else as it is.
#   own_processes.sh COMMAND [ARG...]
set -euo pipefail
namespace=(unshare --pid --fork --mount --propagation unchanged --kill-child)
[[ $(id -u) -eq 0 ]] || namespace+=(--map-current-user)
# The namespace's own /proc over the old one, which is made private in the new mount namespace
# first, so that nothing mounted there reaches the system's mounts. (unshare's --mount-proc
# makes the whole tree private first, which fails in a chroot, whose root is no mount point.)
# shellcheck disable=SC2016  # expanded by the inner shell
own_proc='mount --make-private /proc && mount -t proc proc /proc && exec "$@"'
if "${namespace[@]}" sh -c "$own_proc" sh true 2>/dev/null; then
    exec "${namespace[@]}" sh -c "$own_proc" sh "$@"
fi
echo "own_processes.sh: no PID namespace of its own here; running beside the others" >&2
exec "$@"
