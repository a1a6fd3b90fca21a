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

if [ "$have_server" = 0 ]; then
    if ! (exec 3<>/dev/tcp/127.0.0.1/8471) 2>/dev/null; then
        "$bin/service/quorrin-gravityd" --listen 127.0.0.1:8471 2>>"${TMPDIR:-/tmp}/quorrin-gravityd.log" &
        pids+=($!)
        for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/8471) 2>/dev/null && break; sleep 0.1; done
        echo "Local gravity list service on 127.0.0.1:8471 (log: ${TMPDIR:-/tmp}/quorrin-gravityd.log)"
    fi
fi

if [ "$have_port" = 0 ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    "$bin/sim/quorrin-scale-sim" --statuses 0,1,7,255 --log "${TMPDIR:-/tmp}/quorrin-scale-sim.log" >"$fifo" &
    pids+=($!)
    read -r device <"$fifo"
    rm -f "$fifo"
    echo "Simulated scale on $device (serial number 12345678; frames logged to ${TMPDIR:-/tmp}/quorrin-scale-sim.log)"
    args+=(--port "$device")
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$bin/app/quorrin" "${args[@]}"
else
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard's windows cannot open"
    echo "here. Running the same calibration in the terminal with quorrin-cli instead (start a desktop"
    echo "session or use ssh -X to see the wizard)."
    ports=()
    for ((i = 0; i < ${#args[@]}; i++)); do
        case "${args[$i]}" in
        --port) ports+=(--port "${args[$((i + 1))]}") ;;
        --port=*) ports+=("${args[$i]}") ;;
        esac
    done
    "$bin/cli/quorrin-cli" calibrate --weight "${QUORRIN_WEIGHT:-2000}" "${ports[@]}"
fi
