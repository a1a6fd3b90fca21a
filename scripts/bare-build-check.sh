#!/usr/bin/env bash
# bare-build-check.sh [all|apps|service]...: configures and builds Quorrin with -DBUILD_TESTING=OFF on a clean
# Debian 12 that has only what that build needs, once per kind named (default: all, then apps, then service):
#   all      the four programs; no GoogleTest, Google Benchmark or Xvfb, and Qt's Test module taken out
#   apps     -DQUORRIN_BUILD_SERVICE=OFF: the wizard, quorrin-cli and the simulator, without the
#            service's libraries (Boost, libpq)
#   service  -DQUORRIN_BUILD_APPS=OFF: quorrin-gravityd alone, without Qt
# Uses the base system that scripts/clean-system-check.sh caches under build/clean-system/.
# Builds the committed HEAD. Run as root. Prints the time each took.
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "bare-build-check.sh: run as root (chroot)" >&2; exit 1; }
base=build/clean-system/bookworm-minbase.tar
[ -f "$base" ] || { echo "bare-build-check.sh: no base system yet (run scripts/clean-system-check.sh once)" >&2; exit 1; }
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(all apps service)
for kind in "${kinds[@]}"; do
    case "$kind" in all | apps | service) ;; *) echo "usage: $0 [all|apps|service]..." >&2; exit 2 ;; esac
done

# check KIND: one build on a fresh copy of the base system.
check() {
    local kind=$1 start root status=0
    start=$(date +%s)
    root=$(mktemp -d build/clean-system/bare-XXXXXX)
    root=$(cd "$root" && pwd)
    tar -C "$root" -xf "$base"
    mount -t proc proc "$root/proc"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir -p "$root/src"
    git archive HEAD | tar -C "$root/src" -xf -
    cat >"$root/tmp/build.sh" <<'BUILD'
#!/bin/bash
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin
kind=$1
common=(build-essential cmake ninja-build pkg-config libsqlite3-dev)
qt=(qt6-base-dev qt6-serialport-dev)
service=(libboost1.81-dev libpq-dev)
absent=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb)
case "$kind" in
all) install=("${common[@]}" "${qt[@]}" "${service[@]}") options=() programs=(app/quorrin cli/quorrin-cli sim/quorrin-scale-sim service/quorrin-gravityd) ;;
apps) install=("${common[@]}" "${qt[@]}") options=(-DQUORRIN_BUILD_SERVICE=OFF) absent+=("${service[@]}")
    programs=(app/quorrin cli/quorrin-cli sim/quorrin-scale-sim) ;;
service) install=("${common[@]}" "${service[@]}") options=(-DQUORRIN_BUILD_APPS=OFF) absent+=(qt6-base-dev qt6-serialport-dev libqt6core6)
    programs=(service/quorrin-gravityd) ;;
esac
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${install[@]}" >/tmp/apt.log 2>&1 || { tail -n 30 /tmp/apt.log; exit 1; }
# qt6-base-dev brings Qt Test's CMake package along; take it out to show nothing looks for it.
rm -rf /usr/lib/x86_64-linux-gnu/cmake/Qt6Test
for p in "${absent[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && { echo "$p is installed"; exit 1; }
done
command -v xvfb-run && exit 1
echo "== $kind: not installed: ${absent[*]}"
cd /src
cmake --log-level=WARNING -S . -B /tmp/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${options[@]}"
cmake --build /tmp/build -j "$(nproc)" | tail -n 3
for p in "${programs[@]}"; do ls -l "/tmp/build/$p"; done
[ "$kind" = service ] || /tmp/build/cli/quorrin-cli --version
[ "$kind" = apps ] || /tmp/build/service/quorrin-gravityd --help | head -n 1
BUILD
    chmod +x "$root/tmp/build.sh"
    chroot "$root" /tmp/build.sh "$kind" || status=$?
    umount "$root/proc" 2>/dev/null || true
    if mountpoint -q "$root/proc"; then
        echo "bare-build-check.sh: $root/proc is still mounted; left in place" >&2
    else
        rm -rf "$root"
    fi
    echo "BUILD_TESTING=OFF build ($kind) on a bare Debian 12: $([ "$status" = 0 ] && echo passed || echo FAILED) in $(($(date +%s) - start)) s"
    return "$status"
}

failed=0
for kind in "${kinds[@]}"; do
    check "$kind" || failed=1
done
exit "$failed"
