#!/usr/bin/env bash
# bench-slow-clients.sh [seconds] [slow] [held]: a normal client's success rate and latency against
# quorrin-gravityd at its default settings, alone and beside SLOW (default 250) connections from the same
# address that dribble partial headers and bodies and SLOW idle kept-alive ones; then the same with
# --connection-limit below their number, so that the limit in all is reached too; then beside HELD
# (default 5000) connections held open from 50 loopback addresses (127.0.0.1 to 127.0.0.50), with the
# service's memory per held connection. Each run measures for SECONDS (default 10). Prints the figures;
# asserts nothing.
#   QUORRIN_BUILD_DIR  the build to use (default build/release); its quorrin-gravityd and
#                      bench/slow_clients are built if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
slow=${2:-250}
held=${3:-5000}
build=${QUORRIN_BUILD_DIR:-build/release}
if [ ! -x "$build/service/quorrin-gravityd" ] || [ ! -x "$build/bench/slow_clients" ]; then
    [ -f "$build/build.ninja" ] || ./scripts/build.sh release >/dev/null
    cmake --build "$build" --target quorrin-gravityd slow_clients >/dev/null
fi
# The held connections are descriptors on both sides.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d)
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# run LABEL CLIENT_OPTIONS [service options...]: a fresh service, the normal client alone, then with the
# client's options (as one word, split here).
run() {
    local label=$1 client=$2
    shift 2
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
    "$build/bench/slow_clients" --port "$port" --seconds "$seconds"
    echo "-- beside them ($client):"
    # shellcheck disable=SC2086 # the client's options are words
    "$build/bench/slow_clients" --port "$port" --seconds "$seconds" --server-pid "$service_pid" $client
    kill "$service_pid"
    wait "$service_pid" || true
    service_pid=
}

echo "quorrin-gravityd, loopback, $(nproc) processors, ${seconds}s per run; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
run "default settings (per-address limit 100, connection limit 1000)" "--slow $slow --idle $slow"
run "connection limit reached (--connection-limit $((slow * 8 / 5)))" "--slow $slow --idle $slow" \
    --connection-limit $((slow * 8 / 5))
run "$held held connections from 50 addresses (--connection-limit $((held + 1000)))" "--held $held --addresses 50" \
    --connection-limit $((held + 1000))
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
