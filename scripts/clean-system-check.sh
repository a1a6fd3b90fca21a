#!/usr/bin/env bash
# clean-system-check.sh: installs the packages of build/packages/ on a clean Debian 12 system and uses
# them there. Run as root (scripts/test.sh runs it when debootstrap is installed).
#   - a minimal Debian 12 made by debootstrap (with man-db), cached as a tarball under
#     build/clean-system/ and unpacked fresh for every run;
#   - apt-get install ./quorrin_*.deb ./quorrin-gravityd_*.deb, dependencies from Debian;
#   - quorrin --version, quorrin-cli --help, man -w quorrin-cli;
#   - a weights calibration by quorrin-cli against the installed simulator;
#   - the installed service started by hand as its system user on a free loopback port, answering a
#     lookup from the installed quorrin-cli through a user settings file;
#   - apt-get purge, then nothing of the packages is left: no file, no settings, no state directory
#     (purge removes /var/lib/quorrin); the system user quorrin stays, as Debian keeps system users.
# Prints the time it took. QUORRIN_DEBIAN_MIRROR chooses the mirror (default http://deb.debian.org/debian).
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "clean-system-check.sh: run as root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "clean-system-check.sh: debootstrap is not installed" >&2; exit 1; }
shopt -s nullglob
debs=(build/packages/quorrin_*.deb build/packages/quorrin-gravityd_*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "clean-system-check.sh: build the packages first (scripts/package.sh)" >&2; exit 1; }

start=$(date +%s)
mirror=${QUORRIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=build/clean-system
base=$cache/bookworm-minbase.tar
mkdir -p "$cache"
if [ ! -f "$base" ]; then
    echo "== making the base system (cached in $base)"
    fresh=$(mktemp -d "$cache/bootstrap-XXXXXX")
    debootstrap --variant=minbase --include=man-db bookworm "$fresh" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 30 "$cache/debootstrap.log" >&2; rm -rf "$fresh"; exit 1; }
    tar -C "$fresh" -cf "$base.tmp" .
    mv "$base.tmp" "$base"
    rm -rf "$fresh"
fi

root=$(mktemp -d "$cache/root-XXXXXX")
root=$(cd "$root" && pwd)
mounted=()
cleanup() {
    local m
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" || true; done
    # Never delete through a mount that is still there.
    for m in proc dev/pts; do mountpoint -q "$root/$m" && { echo "clean-system-check.sh: $root/$m is still mounted; left in place" >&2; return; }; done
    rm -rf "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
chmod 755 "$root" # the new system's root directory, open to its users (the tarball keeps mktemp's 0700)

# The chroot gets its own /proc and its own pseudo-terminals (for the simulator), nothing of the host's /dev.
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mkdir -p "$root/dev/pts"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
rm -f "$root/dev/ptmx"
ln -s pts/ptmx "$root/dev/ptmx"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cat >"$root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
LIST
mkdir -p "$root/tmp/debs"
cp "${debs[@]}" "$root/tmp/debs/"

cat >"$root/tmp/check.sh" <<'CHECK'
#!/bin/bash
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
step() { echo "== $*"; }
cd /tmp/debs

step "apt-get install ./quorrin_*.deb ./quorrin-gravityd_*.deb"
apt-get update -q >/tmp/apt-update.log 2>&1 || { cat /tmp/apt-update.log; exit 1; }
apt-get install -y -q ./quorrin_*.deb ./quorrin-gravityd_*.deb >/tmp/apt-install.log 2>&1 ||
    { tail -n 40 /tmp/apt-install.log; exit 1; }
grep -E '^(Setting up quorrin|[0-9]+ upgraded)' /tmp/apt-install.log
dpkg -L quorrin quorrin-gravityd | sort -u >/tmp/owned

step "quorrin --version"
quorrin --version
step "quorrin-cli --help"
quorrin-cli --help | head -n 3
step "man -w quorrin-cli"
man -w quorrin-cli
step "the service's user and state directory"
id quorrin
stat -c '%n %U:%G %a' /var/lib/quorrin

step "quorrin-cli calibrate --weight 2000 --port <simulator> --yes"
quorrin-scale-sim --statuses 0,1,7,255 --no-pacing --log /tmp/sim.log </dev/null >/tmp/sim.out 2>/tmp/sim.err &
sim=$!
for _ in $(seq 100); do [ -s /tmp/sim.out ] && break; sleep 0.1; done
device=$(head -n 1 /tmp/sim.out)
[ -n "$device" ] || { cat /tmp/sim.err; exit 1; }
XDG_DATA_HOME=/tmp/calibrations quorrin-cli calibrate --weight 2000 --port "$device" --yes
kill "$sim"; wait "$sim" || true

step "quorrin-gravityd as user quorrin on a free loopback port; quorrin-cli gravity lookup through ~/.config/quorrin/quorrin.conf"
runuser -u quorrin -- quorrin-gravityd --listen 127.0.0.1:0 --db sqlite:/var/lib/quorrin/gravity.db \
    >/tmp/gravityd.out 2>/tmp/gravityd.log &
service=$!
for _ in $(seq 100); do [ -s /tmp/gravityd.out ] && break; sleep 0.1; done
port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' /tmp/gravityd.out)
[ -n "$port" ] || { cat /tmp/gravityd.log; exit 1; }
mkdir -p /root/.config/quorrin
printf '[General]\nserver=http://127.0.0.1:%s/zizarazu/phpfiles/sql-link.php\n' "$port" >/root/.config/quorrin/quorrin.conf
cat /root/.config/quorrin/quorrin.conf
answer=$(quorrin-cli gravity lookup Ottawa)
echo "$answer"
kill "$service"; wait "$service" || true
grep -q ' 200 ' /tmp/gravityd.log || { echo "the service logged no answered request"; cat /tmp/gravityd.log; exit 1; }
[ -n "$answer" ] || { echo "no answer from the lookup"; exit 1; }
rm -rf /root/.config/quorrin

step "apt-get purge quorrin quorrin-gravityd"
apt-get purge -y -q quorrin quorrin-gravityd >/tmp/apt-purge.log 2>&1 || { tail -n 40 /tmp/apt-purge.log; exit 1; }
left=0
if dpkg-query -W -f='${Package} ${Status}\n' quorrin quorrin-gravityd 2>/dev/null | grep -v 'not-installed'; then left=1; fi
while read -r path; do
    # Shared directories (/usr/bin, /etc/default...) stay; anything of ours must be gone.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [[ $path == *quorrin* ]]; }; then echo "left behind: $path"; left=1; fi
done </tmp/owned
for path in /var/lib/quorrin /etc/xdg/quorrin /etc/default/quorrin-gravityd; do
    [ -e "$path" ] && { echo "left behind: $path"; left=1; }
done
found=$(find / -xdev -path /proc -prune -o -path /tmp -prune -o -name '*quorrin*' -print 2>/dev/null)
[ -z "$found" ] || { echo "left behind:"; echo "$found"; left=1; }
[ "$left" = 0 ] || exit 1
echo "nothing of the packages is left; the system user stays: $(getent passwd quorrin)"
CHECK
chmod +x "$root/tmp/check.sh"
status=0
chroot "$root" /tmp/check.sh || status=$?
echo "clean-system check: $([ "$status" = 0 ] && echo passed || echo FAILED) in $(($(date +%s) - start)) s"
exit "$status"
