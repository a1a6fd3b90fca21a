#!/usr/bin/env bash
# bench-service.sh [seconds] [rounds]: answers per second and latency of quorrin-gravityd on loopback for
# each lookup the client sends (the country list, the locations of a country, the value of a location),
# each beside nginx serving a static file of the same size as that answer, in the same run. The two take
# turns, rounds times (default 3) for seconds each (default 3), and each figure is the median of its
# rounds, so that a burst of other work on the machine does not favour either. Beside each rate, the
# processor time the server spent per answer (all its threads, or nginx's processes), which other work on
# the machine changes less than the rates. Prints the figures; asserts nothing.
#   QUORRIN_BUILD_DIR     the build to use (default build/release); its quorrin-gravityd and
#                         bench/make_gravity_request are built if missing.
#   QUORRIN_BENCH_CONNS   the concurrent connections to measure at (default "32")
#   QUORRIN_BENCH_CLOSE=1 every request on a new connection, nginx's too ("Connection: close"); by
#                         default both keep their connections for request after request
#   QUORRIN_GRAVITYD_ARGS more options for quorrin-gravityd ("--answer-cache 0": without the answer cache)
# wrk and nginx are installed with apt-get when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
rounds=${2:-3}
build=${QUORRIN_BUILD_DIR:-build/release}
connection_counts=${QUORRIN_BENCH_CONNS:-32}
close_header=()
[ "${QUORRIN_BENCH_CLOSE:-0}" = 1 ] && close_header=(-H "Connection: close")
if ! command -v wrk >/dev/null || ! command -v nginx >/dev/null || ! command -v curl >/dev/null; then
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -q wrk nginx-light curl >/dev/null ||
        { $sudo apt-get update -q >/dev/null && $sudo apt-get install -y -q wrk nginx-light curl >/dev/null; }
fi
if [ ! -x "$build/service/quorrin-gravityd" ] || [ ! -x "$build/bench/make_gravity_request" ]; then
    [ -f "$build/build.ninja" ] || ./scripts/build.sh release >/dev/null
    cmake --build "$build" --target quorrin-gravityd make_gravity_request >/dev/null
fi

work=$(mktemp -d)
chmod 755 "$work" # nginx's workers may run as another user
service_pid=
nginx_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The service, on a free port, with a fresh seeded database; its request log goes to a file.
# shellcheck disable=SC2086 # the extra options are words
"$build/service/quorrin-gravityd" --listen 127.0.0.1:0 --db "sqlite:$work/gravity.db" ${QUORRIN_GRAVITYD_ARGS:-} >"$work/service.out" 2>"$work/service.log" &
service_pid=$!
for _ in $(seq 100); do [ -s "$work/service.out" ] && break; sleep 0.05; done
service_port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/service.out")
[ -n "$service_port" ] || { cat "$work/service.log" >&2; exit 1; }
url="http://127.0.0.1:$service_port/zizarazu/phpfiles/sql-link.php"
shapes=(countries locations value)
declare -A statement=(
    [countries]="SELECT DISTINCT Country FROM GravityList"
    [locations]="SELECT Location FROM GravityList WHERE Country = 'Canada'"
    [value]="SELECT Value From GravityList WHERE Location = 'Ottawa'"
)
mkdir -p "$work/www"
for shape in "${shapes[@]}"; do
    "$build/bench/make_gravity_request" rquery "${statement[$shape]}" >"$work/$shape.body"
    cat >"$work/$shape.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "multipart/form-data, boundary=AaB03x"
local f = io.open("$work/$shape.body", "rb")
wrk.body = f:read("*a")
f:close()
LUA
    # The ceiling: nginx serving a file the size of this answer.
    curl -s -X POST -H 'Content-Type: multipart/form-data, boundary=AaB03x' --data-binary "@$work/$shape.body" \
        "$url" >"$work/www/$shape.txt"
done
chmod -R a+rX "$work/www"
for _ in $(seq 50); do
    nginx_port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null && continue
    cat >"$work/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/tmp;
    proxy_temp_path $work/tmp;
    fastcgi_temp_path $work/tmp;
    uwsgi_temp_path $work/tmp;
    scgi_temp_path $work/tmp;
    server {
        listen 127.0.0.1:$nginx_port;
        location / { root $work/www; }
    }
}
CONF
    nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" &
    nginx_pid=$!
    for _ in $(seq 50); do
        kill -0 "$nginx_pid" 2>/dev/null || break # it could not have the port: another one
        (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null && break 2
        sleep 0.05
    done
    kill "$nginx_pid" 2>/dev/null || true
    wait "$nginx_pid" 2>/dev/null || true
    nginx_pid=
done
[ -n "$nginx_pid" ] || { echo "nginx did not start" >&2; cat "$work/nginx-error.log" >&2 || true; exit 1; }

# Processor time (user and system) of the given processes so far, in clock ticks.
ticks() {
    local total=0 p
    for p in "$@"; do
        [ -r "/proc/$p/stat" ] && total=$((total + $(awk '{ print $14 + $15 }' "/proc/$p/stat")))
    done
    echo "$total"
}
tick_us=$((1000000 / $(getconf CLK_TCK)))

# wrk --latency against the server of the given processes (before the wrk arguments, then "--"):
# requests/s, the 50% and 99% lines of the latency distribution in ms, the non-2xx answers, and the
# server's processor microseconds per answer.
run_wrk() {
    local connections=$1 threads=$2 pids=()
    shift 2
    while [ "$1" != -- ]; do pids+=("$1"); shift; done
    shift
    local before after
    before=$(ticks "${pids[@]}")
    wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$@" >"$work/wrk.out" 2>&1
    after=$(ticks "${pids[@]}")
    awk -v cpu=$(((after - before) * tick_us)) '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rps = $2 }
        /requests in/ { n = $1 }
        /^ +50%/ { p50 = ms($2) }
        /^ +99%/ { p99 = ms($2) }
        /Non-2xx/ { bad = $NF }
        END { printf "%.0f %.3f %.3f %s %.1f\n", rps, p50, p99, (bad == "" ? 0 : bad), (n > 0 ? cpu / n : 0) }' "$work/wrk.out"
}

median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "quorrin-gravityd answers vs nginx static file, loopback, median of $rounds rounds of ${seconds}s, $(nproc) processors, $([ ${#close_header[@]} -gt 0 ] && echo "a new connection per request on both" || echo "connections kept alive on both")"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-9s %-6s | %12s %9s %9s %7s | %12s %9s %9s %7s | %s\n' shape conns "answers/s" "p50 ms" "p99 ms" "cpu us" \
    "nginx req/s" "p50 ms" "p99 ms" "cpu us" "service/nginx"
mapfile -t nginx_workers < <(pgrep -P "$nginx_pid")
nginx_pids=("$nginx_pid" "${nginx_workers[@]}")
for shape in "${shapes[@]}"; do
    for connections in $connection_counts; do
        threads=$((connections < 2 ? 1 : 2))
        # A short warm-up, then the measured runs, taking turns.
        wrk -t1 -c1 -d1s -s "$work/$shape.lua" "$url" >/dev/null 2>&1
        s_rps=() s_p50=() s_p99=() s_cpu=() n_rps=() n_p50=() n_p99=() n_cpu=()
        for _ in $(seq "$rounds"); do
            read -r a b c bad d < <(run_wrk "$connections" "$threads" "$service_pid" -- "${close_header[@]}" \
                -s "$work/$shape.lua" "$url")
            s_rps+=("$a") s_p50+=("$b") s_p99+=("$c") s_cpu+=("$d")
            [ "$bad" = 0 ] || echo "  warning: $bad non-2xx answers from the service" >&2
            read -r a b c bad d < <(run_wrk "$connections" "$threads" "${nginx_pids[@]}" -- "${close_header[@]}" \
                "http://127.0.0.1:$nginx_port/$shape.txt")
            n_rps+=("$a") n_p50+=("$b") n_p99+=("$c") n_cpu+=("$d")
        done
        sr=$(echo "${s_rps[*]}" | median) nr=$(echo "${n_rps[*]}" | median)
        ratio=$(awk -v a="$sr" -v b="$nr" 'BEGIN { printf "%.0f%%", (b > 0 ? 100 * a / b : 0) }')
        printf '%-9s %-6s | %12s %9s %9s %7s | %12s %9s %9s %7s | %s\n' "$shape" "$connections" "$sr" \
            "$(echo "${s_p50[*]}" | median)" "$(echo "${s_p99[*]}" | median)" "$(echo "${s_cpu[*]}" | median)" "$nr" \
            "$(echo "${n_p50[*]}" | median)" "$(echo "${n_p99[*]}" | median)" "$(echo "${n_cpu[*]}" | median)" "$ratio"
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
for shape in "${shapes[@]}"; do
    echo "$shape answers logged with rows: $(grep -c " $shape rows=[1-9][0-9]* 200 " "$work/service.log")"
done
