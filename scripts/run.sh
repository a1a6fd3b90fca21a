#!/usr/bin/env bash
# Sets up Quorrin and runs the wizard with its built-in defaults: a local gravity list service (seeded on
# first start) unless --server is given, and a simulated scale on a pseudo-terminal unless --port is given.
# Without a display it runs the same calibration in the terminal with quorrin-cli.
# Any arguments are passed on to the wizard (see: build/release/app/quorrin --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh
./scripts/build.sh release >/dev/null

bin=build/release
args=("$@")
have_server=0
have_port=0
for a in "$@"; do
    case "$a" in
    --server | --server=*) have_server=1 ;;
    --port | --port=*) have_port=1 ;;
    esac
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ "$have_server" = 0 ] && [ -x "$bin/service/quorrin-gravityd" ]; then
    if ! (exec 3<>/dev/tcp/127.0.0.1/8471) 2>/dev/null; then
        "$bin/service/quorrin-gravityd" --listen 127.0.0.1:8471 2>>"${TMPDIR:-/tmp}/quorrin-gravityd.log" &
        pids+=($!)
        for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/8471) 2>/dev/null && break; sleep 0.1; done
        echo "Local gravity list service on 127.0.0.1:8471 (log: ${TMPDIR:-/tmp}/quorrin-gravityd.log)"
    fi
fi

if [ "$have_port" = 0 ] && [ -x "$bin/sim/quorrin-scale-sim" ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    "$bin/sim/quorrin-scale-sim" --statuses 0,1,7,255 --log "${TMPDIR:-/tmp}/quorrin-scale-sim.log" >"$fifo" &
    pids+=($!)
    read -r device <"$fifo"
    rm -f "$fifo"
    echo "Simulated scale on $device (serial number 12345678; frames logged to ${TMPDIR:-/tmp}/quorrin-scale-sim.log)"
    args+=(--port "$device")
fi

have_display=0
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && have_display=1
cli_calibrates=0
if [ -x "$bin/cli/quorrin-cli" ]; then
    cli_help=$("$bin/cli/quorrin-cli" --help 2>/dev/null || true)
    case "$cli_help" in *calibrate*) cli_calibrates=1 ;; esac
fi

if [ "$have_display" = 1 ] && [ -x "$bin/app/quorrin" ]; then
    "$bin/app/quorrin" "${args[@]}"
elif [ "$cli_calibrates" = 1 ]; then
    if [ "$have_display" = 0 ]; then
        echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard's windows cannot open"
        echo "here. Running the same calibration in the terminal with quorrin-cli instead (start a desktop"
        echo "session or use ssh -X to see the wizard)."
    else
        echo "The wizard is not built yet; running the same calibration in the terminal with quorrin-cli."
    fi
    ports=()
    for ((i = 0; i < ${#args[@]}; i++)); do
        [ "${args[$i]}" = --port ] && ports+=(--port "${args[$((i + 1))]}")
    done
    "$bin/cli/quorrin-cli" calibrate --weight "${QUORRIN_WEIGHT:-2000}" "${ports[@]}"
elif [ "$have_display" = 0 ] && [ -x "$bin/app/quorrin" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard's windows cannot open here,"
    echo "and the terminal tool quorrin-cli cannot calibrate yet in this build. Start a desktop session (or"
    echo "use ssh -X) and run this script again."
    exit 1
else
    echo "The wizard is not built yet; running the frame and cipher benchmarks that exist so far."
    "$bin/bench/bench_codec" --benchmark_min_time=0.05
fi
