#!/usr/bin/env bash
# bench-stores.sh [seconds] [rounds] [connections]: lookups per second and latency (p50, p99) of
# quorrin-gravityd on loopback with each store, side by side: SQLite, PostgreSQL with one instance, and
# PostgreSQL with two instances sharing one list (the connections split between them, as a load balancer
# would; their requests/s are added and the larger p99 is shown). wrk posts a prepared lookup at
# `connections` concurrent connections (default 32); the configurations take turns, rounds times
# (default 3) for seconds each (default 5), and each figure is the median of its rounds. PostgreSQL is a
# throw-away cluster (scripts/pg-cluster.sh), stopped at the end. Prints the figures; asserts nothing.
#   QUORRIN_BUILD_DIR      the build to use (default build/release); its quorrin-gravityd and
#                          bench/make_gravity_request are built if missing
#   QUORRIN_BENCH_THREADS  --threads of each service instance (default: the service's own default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
rounds=${2:-3}
connections=${3:-32}
build=${QUORRIN_BUILD_DIR:-build/release}
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }
if [ ! -x "$build/service/quorrin-gravityd" ] || [ ! -x "$build/bench/make_gravity_request" ]; then
    [ -f "$build/build.ninja" ] || ./scripts/build.sh release >/dev/null
    cmake --build "$build" --target quorrin-gravityd make_gravity_request >/dev/null
fi
threads_args=()
[ -n "${QUORRIN_BENCH_THREADS:-}" ] && threads_args=(--threads "$QUORRIN_BENCH_THREADS")

work=$(mktemp -d)
pids=()
pg_dir=
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
    [ -n "$pg_dir" ] && ./scripts/pg-cluster.sh stop "$pg_dir" || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts a service on a free port with the given --db; prints its port.
start_service() {
    local name=$1 db=$2
    "$build/service/quorrin-gravityd" --listen 127.0.0.1:0 --quiet "${threads_args[@]}" --db "$db" \
        >"$work/$name.out" 2>"$work/$name.log" &
    pids+=($!)
    for _ in $(seq 200); do [ -s "$work/$name.out" ] && break; sleep 0.05; done
    local port
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/$name.out")
    [ -n "$port" ] || { cat "$work/$name.log" >&2; exit 1; }
    echo "$port"
}

pg_out=$(./scripts/pg-cluster.sh start)
pg_dir=${pg_out%%$'\n'*}
pg_url=${pg_out##*$'\n'}
sqlite_port=$(start_service sqlite "sqlite:$work/gravity.db")
pg1_port=$(start_service pg1 "$pg_url")
pg2_port=$(start_service pg2 "$pg_url")

"$build/bench/make_gravity_request" rquery "SELECT Value From GravityList WHERE Location = 'Ottawa'" >"$work/body"
cat >"$work/post.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "multipart/form-data, boundary=AaB03x"
local f = io.open("$work/body", "rb")
wrk.body = f:read("*a")
f:close()
LUA
url() { echo "http://127.0.0.1:$1/zizarazu/phpfiles/sql-link.php"; }
# Every answer must be the value, or the figures mean nothing.
for port in "$sqlite_port" "$pg1_port" "$pg2_port"; do
    answer=$(curl -s -X POST -H 'Content-Type: multipart/form-data, boundary=AaB03x' --data-binary "@$work/body" "$(url "$port")")
    [ "$answer" = "$(curl -s -X POST -H 'Content-Type: multipart/form-data, boundary=AaB03x' --data-binary "@$work/body" "$(url "$sqlite_port")")" ] ||
        { echo "the instances answer differently" >&2; exit 1; }
done

# wrk --latency: "requests/s p50 p99 non-2xx", latencies in ms.
run_wrk() {
    local conns=$1 port=$2 threads=${3:-2}
    wrk -t"$threads" -c"$conns" -d"${seconds}s" --latency -s "$work/post.lua" "$(url "$port")" 2>&1 | awk '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rps = $2 }
        /^ +50%/ { p50 = ms($2) }
        /^ +99%/ { p99 = ms($2) }
        /Non-2xx/ { bad = $NF }
        END { printf "%.0f %.3f %.3f %s\n", rps, p50, p99, (bad == "" ? 0 : bad) }'
}
# The two instances at once, half the connections each: summed requests/s, the mean p50, the larger p99.
run_pair() {
    local half=$((connections / 2))
    # One wrk thread each: the same two load threads as the single-instance runs.
    run_wrk "$half" "$pg1_port" 1 >"$work/a" &
    local a=$!
    run_wrk "$((connections - half))" "$pg2_port" 1 >"$work/b"
    wait "$a"
    awk 'NR == FNR { r = $1; p = $2; q = $3; b = $4; next }
         { printf "%.0f %.3f %.3f %d\n", r + $1, (p + $2) / 2, (q > $3 ? q : $3), b + $4 }' "$work/a" "$work/b"
}
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for port in "$sqlite_port" "$pg1_port" "$pg2_port"; do # warm-up: caches, connections of every worker
    wrk -t2 -c"$connections" -d1s -s "$work/post.lua" "$(url "$port")" >/dev/null 2>&1
done
declare -A rps p50 p99
for _ in $(seq "$rounds"); do
    for config in sqlite pg1 pg2; do
        case $config in
        sqlite) line=$(run_wrk "$connections" "$sqlite_port") ;;
        pg1) line=$(run_wrk "$connections" "$pg1_port") ;;
        pg2) line=$(run_pair) ;;
        esac
        read -r r a b bad <<<"$line"
        [ "$bad" = 0 ] || echo "  warning: $bad non-2xx answers ($config)" >&2
        rps[$config]+="$r " p50[$config]+="$a " p99[$config]+="$b "
    done
done

echo "quorrin-gravityd lookups by store, loopback, $connections connections, median of $rounds rounds of ${seconds}s, $(nproc) processors"
printf '%-28s | %12s %9s %9s\n' store "lookups/s" "p50 ms" "p99 ms"
for config in sqlite pg1 pg2; do
    case $config in
    sqlite) label="SQLite, 1 instance" ;;
    pg1) label="PostgreSQL, 1 instance" ;;
    pg2) label="PostgreSQL, 2 instances" ;;
    esac
    printf '%-28s | %12s %9s %9s\n' "$label" "$(echo "${rps[$config]}" | median)" \
        "$(echo "${p50[$config]}" | median)" "$(echo "${p99[$config]}" | median)"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
