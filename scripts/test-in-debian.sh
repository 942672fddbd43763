#!/usr/bin/env bash
# Runs scripts/test.sh, the README's test command, in a fresh root of a Debian
# release, as a new user's machine would start: debootstrap lays a minimal
# system from this machine's configured Debian mirror, the checkout is copied
# in (tracked files and new ones git does not ignore, as they stand in the
# working tree; no build folders), and the tests run there as root in a
# chroot. Not part of CI; it needs root and the network.
#
#   scripts/test-in-debian.sh RELEASE      (bookworm, trixie, ...)
#
# KEEP_ROOT=1 leaves the root in place (its folder is printed) to look into;
# MIRROR=URL overrides the mirror. The exit status is scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

release=${1:-}
if [ -z "$release" ] || [ $# -ne 1 ]; then
    echo "usage: $0 RELEASE   (bookworm, trixie, ...)" >&2
    exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: debootstrap and chroot need root; run it with sudo" >&2
    exit 2
fi

# The first Debian archive among the apt sources, one-line or deb822 format;
# security and third-party sources are not archives of the release.
configured_mirror() {
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk '
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*deb[[:space:]]/ {
            for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) { print $i; break }
            next
        }
        /^URIs:/ { for (i = 2; i <= NF; i++) print $i }
    ' "${files[@]}" | grep -E '/debian/?$' | grep -v -- '-security' | head -n 1
}
mirror=${MIRROR:-$(configured_mirror)}
if [ -z "$mirror" ]; then
    echo "$0: no Debian mirror in /etc/apt/sources.list{,.d}; give one as MIRROR=URL" >&2
    exit 2
fi

if ! command -v debootstrap >/dev/null 2>&1; then
    echo "installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

target=$(mktemp -d "${TMPDIR:-/var/tmp}/bifola-$release.XXXXXX")
# The root's / as a system's: the print server's jobs run as lp.
chmod 0755 "$target"
mounted=()

# Ends what still runs inside the root (an interrupted test run), by id:
# TERM, then KILL for what is left after ten seconds.
end_processes_in_root() {
    local signal pid tries
    for signal in TERM KILL; do
        for ((tries = 0; tries < 100; tries++)); do
            local left=()
            for pid in /proc/[0-9]*; do
                [ "$(readlink "$pid/root" 2>/dev/null)" = "$target" ] && left+=("${pid#/proc/}")
            done
            [ ${#left[@]} -eq 0 ] && return 0
            [ "$tries" -eq 0 ] && { kill "-$signal" "${left[@]}" 2>/dev/null || true; }
            sleep 0.1
        done
    done
}

# Unmounts what was mounted, last first, and removes the root unless it is to
# be kept. It removes nothing while anything is still mounted under it.
cleanup() {
    local status=$?
    local i
    end_processes_in_root
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    if [ "${KEEP_ROOT:-0}" = 1 ]; then
        echo "the $release root is kept in $target"
    elif findmnt -rn -o TARGET | grep -q "^$target"; then
        echo "$0: something is still mounted under $target; left in place" >&2
    else
        rm -rf --one-file-system "$target"
    fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

echo "== debootstrap $release from $mirror into $target =="
debootstrap --variant=minbase "$release" "$target" "$mirror"

# The release's updates beside its main archive, as an installed system has.
echo "deb $mirror $release main" >"$target/etc/apt/sources.list"
echo "deb $mirror $release-updates main" >>"$target/etc/apt/sources.list"
cp /etc/resolv.conf "$target/etc/resolv.conf"

mount_in() {
    local where=$target/$1; shift
    [ -e "$where" ] || mkdir -p "$where"
    mount "$@" "$where"
    mounted+=("$where")
}
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
# Mounts made under the root's /dev must not show in the machine's own /dev.
mount --make-private "$target/dev"
mount_in dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
# The root's own pseudo-terminal master, so the tests' terminals are its.
mount_in dev/ptmx --bind "$target/dev/pts/ptmx"
mount_in dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in tmp -t tmpfs -o mode=1777 tmpfs
# A /run of its own, as a booted system has: the driverless printer's tests
# mount a tmpfs of their own on it in a namespace of theirs, and a chroot's
# / is no mount point whose propagation could keep that inside.
mount_in run -t tmpfs -o mode=0755 tmpfs
mount --make-private "$target/run"

echo "== copying the checkout =="
mkdir -p "$target/root/bifola"
git -C "$checkout" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$checkout/$file" ] && printf '%s\0' "$file"; done |
    tar -C "$checkout" --null -T - -cf - | tar -C "$target/root/bifola" -xf -

echo "== scripts/test.sh in $release =="
# In the background and waited for, so that a signal to this script is
# taken at once: the clean-up then ends the run inside the root.
chroot "$target" /usr/bin/env -i HOME=/root TERM="${TERM:-xterm}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c 'cd /root/bifola && scripts/test.sh' </dev/null &
wait $!
echo "== scripts/test.sh passed in $release =="
