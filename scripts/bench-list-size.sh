#!/usr/bin/env bash
# bench-list-size.sh [seconds] [connections] [rounds]: how the gravity list's size changes what
# quorrin-gravityd costs, on SQLite and on PostgreSQL: the seeded list of 220 places beside the same list
# with 1,000,000 more in 200 countries of 5,000 places each (loaded with `quorrin-gravityd import`, the
# rows of the countries interleaved as places added over time are). For each store, with the answer cache
# off (--answer-cache 0) and on (the default), a service runs on each list at once, and each figure is
# taken on one list right after the other (first one, then the other, turn about), so that both see the
# same moment of the machine: wrk posts one lookup at a time at `connections` connections (default 16)
# for `seconds` (default 5) each: the country list, the locations of one country (Canada at 220 places;
# one of the 5,000-place countries at a million), the value of a place. Then, cache on: the country list
# again while a writer adds 10 places a second through HTTP (one in ten in a new country), and places
# added as fast as 4 connections can. All that `rounds` times (default 3); the tables give the median of
# the rounds (answers/s and p99 each), every round's figures are printed as they come with the load
# average. Last, each service's resident memory (VmRSS and its peak, VmHWM) after its runs. Prints the
# figures; asserts nothing.
#   QUORRIN_BUILD_DIR      the build to use (default build/release); its quorrin-gravityd,
#                          bench/make_gravity_request and bench/gravity_writer are built if missing
#   QUORRIN_BENCH_STORES   which stores (default "sqlite postgresql")
#   QUORRIN_BENCH_PLACES   the large list's extra places in 200 countries (default 1000000)
# PostgreSQL is a throw-away cluster (scripts/pg-cluster.sh), stopped at the end. wrk and psql must be
# installed (apt-get install wrk postgresql-client).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
connections=${2:-16}
rounds=${3:-3}
build=${QUORRIN_BUILD_DIR:-build/release}
stores=${QUORRIN_BENCH_STORES:-sqlite postgresql}
places=${QUORRIN_BENCH_PLACES:-1000000}
per_country=$((places / 200))
for tool in wrk psql; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
if [ ! -x "$build/service/quorrin-gravityd" ] || [ ! -x "$build/bench/make_gravity_request" ] ||
    [ ! -x "$build/bench/gravity_writer" ]; then
    [ -f "$build/build.ninja" ] || ./scripts/build.sh release >/dev/null
    cmake --build "$build" --target quorrin-gravityd make_gravity_request gravity_writer >/dev/null
fi
gravityd=$build/service/quorrin-gravityd

work=$(mktemp -d)
chmod 755 "$work"
service_pids=()
pg_dir=
cleanup() {
    stop_services
    [ -n "$pg_dir" ] && ./scripts/pg-cluster.sh stop "$pg_dir" || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

load() { cut -d' ' -f1-3 /proc/loadavg; }

# The large list's rows: place p of every country before place p+1 of any.
awk -v n="$per_country" 'BEGIN {
    print "Location,Country,Value"
    for (p = 0; p < n; p++) for (c = 0; c < 200; c++)
        printf "Place %d-%d,Country %03d,%.4f\n", p, c, c, 9.78 + ((c * n + p) % 1000) / 10000 }' >"$work/places.csv"

# Starts a service on db with more options; sets service_pid and port.
start_service() {
    local db=$1
    shift
    rm -f "$work/service.out" # not the last service's port: the new one may not have truncated it yet
    "$gravityd" --listen 127.0.0.1:0 --quiet --db "$db" "$@" >"$work/service.out" 2>"$work/service.log" &
    service_pid=$!
    service_pids+=("$service_pid")
    port=
    for _ in $(seq 400); do
        port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/service.out" 2>/dev/null)
        [ -n "$port" ] && break
        kill -0 "$service_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$port" ] || { cat "$work/service.log" >&2; exit 1; }
}
stop_services() {
    local pid
    for pid in "${service_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    service_pids=()
}
url() { echo "http://127.0.0.1:$port/zizarazu/phpfiles/sql-link.php"; }

# A wrk script posting the body of statement in file name.
make_lua() {
    local name=$1 statement=$2
    "$build/bench/make_gravity_request" rquery "$statement" >"$work/$name.body"
    cat >"$work/$name.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "multipart/form-data, boundary=AaB03x"
local f = io.open("$work/$name.body", "rb")
wrk.body = f:read("*a")
f:close()
LUA
}
make_lua countries "SELECT DISTINCT Country FROM GravityList"
make_lua locations220 "SELECT Location FROM GravityList WHERE Country = 'Canada'"
make_lua locations1m "SELECT Location FROM GravityList WHERE Country = 'Country 100'"
make_lua value "SELECT Value From GravityList WHERE Location = 'Ottawa'"

# "answers/s p99-ms bytes": wrk on one lookup; the answer's size from one request first.
measure() {
    local name=$1 bytes
    bytes=$(curl -s -X POST -H 'Content-Type: multipart/form-data, boundary=AaB03x' --data-binary "@$work/$name.body" \
        "$(url)" | wc -c)
    wrk -t2 -c"$connections" -d"${seconds}s" --latency -s "$work/$name.lua" "$(url)" 2>&1 | awk -v bytes="$bytes" '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rps = $2 }
        /^ +99%/ { p99 = ms($2) }
        /Non-2xx/ { bad = $NF }
        END { printf "%.0f %.1f %d%s\n", rps, p99, bytes, (bad == "" ? "" : " (" bad " non-2xx!)") }'
}

pg_url=
if [[ " $stores " == *" postgresql "* ]]; then
    pg_out=$(./scripts/pg-cluster.sh start)
    pg_dir=${pg_out%%$'\n'*}
    pg_url=${pg_out##*$'\n'}
fi

declare -A result  # "store size what cache" -> the rounds' "answers/s p99-ms" lines
declare -A memory  # "store size" -> "rss MB (peak hwm MB)"
# The median of sorted numbers, one a line.
middle='{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
# "median-answers/s, p99 median-p99 ms" of the rounds' lines in $1.
median() {
    local rps p99
    rps=$(printf '%s\n' "$1" | awk 'NF { print $1 }' | sort -n | awk "$middle" | awk '{ printf "%.0f", $1 }')
    p99=$(printf '%s\n' "$1" | awk 'NF { print $2 }' | sort -n | awk "$middle" | awk '{ printf "%.1f", $1 }')
    echo "$rps/s, p99 $p99 ms"
}
label() { [ "$1" = large ] && echo "$((places + 220))" || echo 220; }

echo "quorrin-gravityd and the list's size: $connections connections, ${seconds}s a run, $rounds rounds, $(nproc) processors"
for store in $stores; do
    declare -A dbs=()
    for size in 220 large; do
        if [ "$store" = sqlite ]; then
            db="sqlite:$work/$size.db"
        else
            psql -q "$pg_url" -c "CREATE DATABASE list$size" >/dev/null
            db="${pg_url%/*}/list$size"
        fi
        dbs[$size]=$db
        # Created and seeded by a first start; the large list gets its places from an import.
        start_service "$db"
        stop_services
        if [ "$size" = large ]; then
            started=$(date +%s.%N)
            "$gravityd" import "$work/places.csv" --db "$db" | tail -n 1
            echo "$store: imported $places places in $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s (load $(load))"
            # What autovacuum does a while after a large import, done at once: the planner's figures and
            # the visibility map that lets a country's locations come from the index alone. The throw-away
            # cluster commits asynchronously, and VACUUM marks no page all-visible before the import's
            # commit is on disk: CHECKPOINT puts it there.
            if [ "$store" = postgresql ]; then
                psql -q "$db" -c "CHECKPOINT" -c "VACUUM ANALYZE gravitylist" >/dev/null
                echo "  the locations of one country, as the server runs them: $(psql -qAt "$db" -c "EXPLAIN (ANALYZE, TIMING OFF, BUFFERS)
                    SELECT Location FROM GravityList WHERE CountryKey = 'country 100' ORDER BY LocationKey" |
                    grep -E 'Scan|Heap Fetches|Execution' | tr -s ' ' | paste -sd ';')"
            fi
        fi
    done
    # The import's pages on their way to the disk would slow whatever runs first.
    sync
    for cache in off on; do
        declare -A ports=() pids=()
        for size in 220 large; do
            if [ "$cache" = off ]; then start_service "${dbs[$size]}" --answer-cache 0; else start_service "${dbs[$size]}"; fi
            ports[$size]=$port
            pids[$size]=$service_pid
        done
        for round in $(seq "$rounds"); do
            # Turn about: the list measured first in one round is measured second in the next.
            sizes=$([ $((round % 2)) = 1 ] && echo "220 large" || echo "large 220")
            for shape in countries locations value; do
                for size in $sizes; do
                    port=${ports[$size]}
                    name=$shape
                    [ "$shape" = locations ] && name=$([ "$size" = large ] && echo locations1m || echo locations220)
                    read -r rps p99 bytes rest < <(measure "$name")
                    echo "  round $round, $store $(label "$size") places, cache $cache, $shape: $rps/s p99 ${p99} ms, answer $bytes B${rest:+ $rest} (load $(load))"
                    result["$store $size $shape $cache"]+="$rps $p99"$'\n'
                done
            done
            [ "$cache" = on ] || continue
            for size in $sizes; do
                port=${ports[$size]}
                "$build/bench/gravity_writer" "$port" "$((seconds + 2))" --rate 10 --tag "$store$size$round" >"$work/writer.out" &
                writer=$!
                sleep 1
                read -r rps p99 bytes rest < <(measure countries)
                wait "$writer" || echo "  the writer had failures: $(cat "$work/writer.out")"
                echo "  round $round, $store $(label "$size") places, cache on, countries while adding 10 places/s: $rps/s p99 $p99 ms; writer: $(cat "$work/writer.out") (load $(load))"
                result["$store $size writer on"]+="$rps $p99"$'\n'
            done
            for size in $sizes; do
                inserts=$("$build/bench/gravity_writer" "${ports[$size]}" "$seconds" --connections 4 --tag "fast$store$size$round" || true)
                echo "  round $round, $store $(label "$size") places, inserts at 4 connections: $inserts (load $(load))"
                result["$store $size inserts on"]+="$(echo "$inserts" | awk '{ print $6, $10 }')"$'\n'
            done
        done
        if [ "$cache" = on ]; then
            for size in 220 large; do
                rss=$(awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/${pids[$size]}/status")
                hwm=$(awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/${pids[$size]}/status")
                echo "  $store $(label "$size") places, resident memory after the runs: $rss MB (peak $hwm MB)"
                memory["$store $size"]="$rss MB (peak $hwm MB)"
            done
        fi
        stop_services
    done
done

echo
echo "Load average at the end: $(load)"
for store in $stores; do
    echo
    echo "$store: $connections connections unless said otherwise, the median of $rounds rounds"
    printf '| %-44s | %-25s | %-25s | %-25s |\n' "" "220 places, cache off" "$((places + 220)) places, cache off" \
        "$((places + 220)) places, cache on"
    printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 27))" \
        "$(printf -- '-%.0s' $(seq 27))" "$(printf -- '-%.0s' $(seq 27))"
    for shape in countries locations value; do
        name=$shape
        [ "$shape" = locations ] && name="locations of one country ($per_country places)"
        printf '| %-44s | %-25s | %-25s | %-25s |\n' "$name" "$(median "${result["$store 220 $shape off"]}")" \
            "$(median "${result["$store large $shape off"]}")" "$(median "${result["$store large $shape on"]}")"
    done
    printf '| %-44s | %-25s | %-25s | %-25s |\n' "countries, writer adding 10 places/s" "" "" \
        "$(median "${result["$store large writer on"]}")"
    printf '| %-44s | %-25s | %-25s | %-25s |\n' "inserts at 4 connections (cache on)" \
        "$(median "${result["$store 220 inserts on"]}")" "" "$(median "${result["$store large inserts on"]}")"
    printf '| %-44s | %-25s | %-25s | %-25s |\n' "resident memory after the runs" "${memory["$store 220"]}" "" \
        "${memory["$store large"]}"
    printf '(220 places, cache on: countries %s; locations %s; value %s; countries with the writer %s)\n' \
        "$(median "${result["$store 220 countries on"]}")" "$(median "${result["$store 220 locations on"]}")" \
        "$(median "${result["$store 220 value on"]}")" "$(median "${result["$store 220 writer on"]}")"
done
