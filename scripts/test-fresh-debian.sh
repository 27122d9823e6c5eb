#!/usr/bin/env bash
# Builds and tests トキメクリ on a fresh Debian 12 (bookworm) or 13 (trixie), as a newcomer's
# machine has it today, as root: makes the system with debootstrap from Debian's archive in a
# scratch folder, puts a clone of these sources as they stand (tracked and new files) into it
# and runs the README's test command there, which installs what the tests need. Everything it
# mounted is unmounted and the folder removed at the end, also when a step fails or the run is
# interrupted.
#   scripts/test-fresh-debian.sh 12|13                the ci workflow (scripts/test.sh ci)
#   scripts/test-fresh-debian.sh 12|13 --full         every test (scripts/test.sh)
#   scripts/test-fresh-debian.sh 12|13 WORKFLOW...    these (scripts/test.sh WORKFLOW...)
#   scripts/test-fresh-debian.sh 12|13 --bench [--desktop-fonts] [RUNS]
#                                                     the start-up benchmark (bench/startup.sh)
#   scripts/test-fresh-debian.sh 12|13 --pictures BASE the windows' pictures against commit BASE's
#                                                     (bench/pictures_unchanged.sh)
# The chroot's package downloads stay in $TOKIMEKURI_FRESH_CACHE/debianNN (default
# /var/cache/tokimekuri/debianNN) for the next run on this machine; both debootstrap and apt
# check every cached package against the archive's checksums, so an old or missing cache only
# costs the download.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

usage() {
    echo "usage: $0 12|13 [--full | --bench [--desktop-fonts] [RUNS] | --pictures BASE |" \
         "ci|asan|fuzz|windows...]" >&2
    exit 2
}
case "${1:-}" in
    12) number=12 suite=bookworm ;;
    13) number=13 suite=trixie ;;
    *) usage ;;
esac
shift
# The workflows that scripts/test.sh runs inside: none named is every one.
workflows=ci
command=
if [[ ${1:-} == --full ]]; then
    [[ $# -eq 1 ]] || usage
    workflows=
elif [[ ${1:-} == --bench ]]; then
    shift
    fonts=
    if [[ ${1:-} == --desktop-fonts ]]; then
        fonts="--desktop-fonts "
        shift
    fi
    [[ $# -le 1 && ${1:-101} =~ ^[1-9][0-9]*$ ]] || usage
    command="bench/startup.sh $fonts${1:-101}"
elif [[ ${1:-} == --pictures ]]; then
    [[ $# -eq 2 && $2 =~ ^[0-9A-Za-z._/-]+$ ]] || usage
    command="bench/pictures_unchanged.sh $2"
elif [[ $# -gt 0 ]]; then
    for workflow in "$@"; do
        [[ $workflow =~ ^(ci|asan|fuzz|windows)$ ]] || usage
    done
    workflows="$*"
fi
[[ $(id -u) -eq 0 ]] || { echo "$0: needs root, for debootstrap, chroot and mounts" >&2; exit 1; }
scripts/install-deps.sh test-fresh

mirror=http://deb.debian.org/debian
cache=${TOKIMEKURI_FRESH_CACHE:-/var/cache/tokimekuri}/debian$number
mkdir -p "$cache"
cache=$(realpath "$cache")
# One leg at a time per release on this machine: the download cache becomes the chroot's apt
# cache, and apt-get in a second chroot of the same release fails at once on its lock.
exec {cache_lock}>"$cache/.lock"
if ! flock --nonblock "$cache_lock"; then
    echo "== Debian $number: waiting for another leg that uses $cache" >&2
    flock "$cache_lock"
fi
root=$(mktemp -d "/var/tmp/tokimekuri-debian$number.XXXXXX")
# The chroot's / as a system's: mktemp's 0700 kept every user but root out of it (sway runs as
# nobody under root and found no libc).
chmod 755 "$root"
sources=/usr/src/tokimekuri
start=$SECONDS

elapsed() { printf '%d min %02d s' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# Runs one step of the leg and says how long it took. In the background, so that a signal to
# this script is handled at once rather than when the step ends, and in a process group of its
# own, so that the teardown can stop the whole step, debootstrap's or the tests' children too.
running=
step() {
    local name=$1 began=$SECONDS status=0
    shift
    echo "== Debian $number: $name"
    set -m
    "$@" &
    running=$!
    set +m
    wait "$running" || status=$?
    # Interrupted, the step may still run: the teardown stops it.
    [[ $status -gt 128 ]] || running=
    echo "== Debian $number: $name took $(elapsed "$began")"
    return "$status"
}

lists_read=false

# The mount points in the order they were mounted; the teardown unmounts them in reverse.
mounted=()
bind() {
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounted+=("$root$2")
    # Mounts made under it later (/dev/pts under /dev) must not show up on the host's own.
    mount --make-rslave "$root$2"
}

mounts_under_root() { findmnt --list --noheadings --output TARGET | grep -E "^$root(/|$)" || true; }

# Processes a test left behind inside (an X server, a bus) would keep the mounts busy.
stop_processes_inside() {
    local signal pids
    for signal in TERM KILL; do
        mapfile -t pids < <(find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" \
            2>/dev/null | cut -d/ -f3)
        [[ ${#pids[@]} -eq 0 ]] && return 0
        echo "stopping what is left in the chroot (SIG$signal): ${pids[*]}" >&2
        kill "-$signal" "${pids[@]}" 2>/dev/null || true
        sleep 2
    done
}

teardown() {
    local status=$? target i
    trap - EXIT INT TERM HUP
    # Every step of the teardown is tried, whatever the one before it gave.
    set +e
    [[ -n $running ]] && kill -TERM -- "-$running" 2>/dev/null
    stop_processes_inside
    # Packages the archive no longer has leave the cache, once the chroot has read the archive's
    # lists in full (without them, every package would count as gone).
    if $lists_read; then
        chroot "$root" apt-get autoclean -qq || true
    fi
    # What this script mounted, in reverse order; then whatever else is left (debootstrap mounts
    # /proc and /sys itself while it runs), the deepest first.
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" ||
            echo "could not unmount ${mounted[i]}" >&2
    done
    while read -r target; do
        [[ -n $target ]] && { umount "$target" 2>/dev/null || umount --lazy "$target" || true; }
    done < <(mounts_under_root | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)
    # Never remove through a mount that is still there: it could be the host's /dev.
    if [[ -n $(mounts_under_root) ]]; then
        echo "left $root in place, as these are still mounted: $(mounts_under_root)" >&2
        status=1
    else
        rm -rf --one-file-system "$root" "$root.debootstrap.log"
    fi
    echo "== Debian $number: the whole leg took $(elapsed "$start") (status $status)"
    exit "$status"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# git for the sources' clone, which the tests of reproducibility list their files from.
bootstrap() {
    debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$cache" \
        "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        { tail -n 20 "$root.debootstrap.log" >&2; return 1; }
}
step "debootstrap --variant=minbase $suite" bootstrap

# The release's updates and security fixes, as an installed system has them.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://security.debian.org/debian-security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
bind /dev/shm /dev/shm
bind "$cache" /var/cache/apt/archives

# A clone, then the files as they stand in this checkout over it; a folder that is not a git
# checkout is copied as it is, without its build trees.
copy_sources() {
    local dest=$root$sources
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$source_dir" ]]; then
        git clone --quiet --no-hardlinks "$source_dir" "$dest"
        git ls-files -z --deleted | (cd "$dest" && xargs -0r rm -f --)
    fi
    scripts/copy-sources.sh "$dest"
}
copy_sources

# A clean environment: nothing of the host's display, session or locale leaks in.
inside() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd $sources && $1"
}
# The README's test command, which installs what its tests need; or the benchmark, which does
# too.
command=${command:-scripts/test.sh${workflows:+ $workflows}}
status=0
step "$command" inside "$command" || status=$?
# The archive's lists are read in full once each of the three has its package list.
lists=("$root"/var/lib/apt/lists/*_dists_"$suite"{,-updates,-security}_main_binary-amd64_Packages*)
[[ ${#lists[@]} -eq 3 && -e ${lists[0]} && -e ${lists[1]} && -e ${lists[2]} ]] && lists_read=true
exit "$status"
