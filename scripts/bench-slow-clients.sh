#!/usr/bin/env bash
# bench-slow-clients.sh [seconds] [slow]: a normal client's success rate and latency against quorrin-gravityd
# at its default settings, alone and beside SLOW (default 250) connections from the same address that dribble
# partial headers and bodies; then the same with --connection-limit below SLOW, so that the limit in all is
# reached too. Each run measures for SECONDS (default 10). Prints the figures; asserts nothing.
#   QUORRIN_BUILD_DIR  the build to use (default build/release); its quorrin-gravityd and
#                      bench/slow_clients are built if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
slow=${2:-250}
build=${QUORRIN_BUILD_DIR:-build/release}
if [ ! -x "$build/service/quorrin-gravityd" ] || [ ! -x "$build/bench/slow_clients" ]; then
    [ -f "$build/build.ninja" ] || ./scripts/build.sh release >/dev/null
    cmake --build "$build" --target quorrin-gravityd slow_clients >/dev/null
fi
ulimit -n 4096 2>/dev/null || true

work=$(mktemp -d)
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# run LABEL [service options...]: a fresh service, the normal client alone, then beside the slow ones.
run() {
    local label=$1
    shift
    rm -f "$work/gravity.db"* "$work/service.out"
    "$build/service/quorrin-gravityd" --listen 127.0.0.1:0 --db "sqlite:$work/gravity.db" --quiet "$@" \
        >"$work/service.out" 2>"$work/service.log" &
    service_pid=$!
    for _ in $(seq 100); do [ -s "$work/service.out" ] && break; sleep 0.05; done
    local port
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/service.out")
    [ -n "$port" ] || { cat "$work/service.log" >&2; exit 1; }
    echo "== $label"
    echo "-- alone:"
    "$build/bench/slow_clients" --port "$port" --slow 0 --seconds "$seconds"
    echo "-- beside $slow slow connections from its address:"
    "$build/bench/slow_clients" --port "$port" --slow "$slow" --seconds "$seconds"
    kill "$service_pid"
    wait "$service_pid" || true
    service_pid=
}

echo "quorrin-gravityd, loopback, $(nproc) processors, ${seconds}s per run"
run "default settings (per-address limit 100, connection limit 1000)"
run "connection limit reached (--connection-limit $((slow * 4 / 5)))" --connection-limit $((slow * 4 / 5))
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
