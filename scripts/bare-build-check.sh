#!/usr/bin/env bash
# bare-build-check.sh: configures and builds the four programs with -DBUILD_TESTING=OFF on a clean Debian 12
# that has only the build's own packages: no GoogleTest, Google Benchmark or Xvfb, and Qt's Test module
# taken out. Uses the base system that scripts/clean-system-check.sh caches under build/clean-system/.
# Builds the committed HEAD. Run as root. Prints the time it took.
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "bare-build-check.sh: run as root (chroot)" >&2; exit 1; }
base=build/clean-system/bookworm-minbase.tar
[ -f "$base" ] || { echo "bare-build-check.sh: no base system yet (run scripts/clean-system-check.sh once)" >&2; exit 1; }
start=$(date +%s)
root=$(mktemp -d build/clean-system/bare-XXXXXX)
root=$(cd "$root" && pwd)
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    mountpoint -q "$root/proc" && { echo "bare-build-check.sh: $root/proc is still mounted; left in place" >&2; return; }
    rm -rf "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/src"
git archive HEAD | tar -C "$root/src" -xf -

cat >"$root/tmp/build.sh" <<'BUILD'
#!/bin/bash
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-serialport-dev libmicrohttpd-dev libsqlite3-dev libpq-dev >/tmp/apt.log 2>&1 ||
    { tail -n 30 /tmp/apt.log; exit 1; }
# qt6-base-dev brings Qt Test's CMake package along; take it out to show nothing looks for it.
rm -rf /usr/lib/x86_64-linux-gnu/cmake/Qt6Test
for p in libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && { echo "$p is installed"; exit 1; }
done
command -v xvfb-run && exit 1
echo "== not installed: GoogleTest, Google Benchmark, Xvfb; Qt6Test's CMake package removed"
cd /src
cmake -S . -B /tmp/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build /tmp/build -j "$(nproc)" | tail -n 3
ls -l /tmp/build/app/quorrin /tmp/build/cli/quorrin-cli /tmp/build/sim/quorrin-scale-sim /tmp/build/service/quorrin-gravityd
/tmp/build/cli/quorrin-cli --version
BUILD
chmod +x "$root/tmp/build.sh"
status=0
chroot "$root" /tmp/build.sh || status=$?
echo "BUILD_TESTING=OFF build on a bare Debian 12: $([ "$status" = 0 ] && echo passed || echo FAILED) in $(($(date +%s) - start)) s"
exit "$status"
