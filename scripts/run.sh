#!/usr/bin/env bash
# Sets up Quorrin and runs the wizard with its built-in defaults: a local gravity list service (seeded on
# first start) unless --server is given, and a simulated scale on a pseudo-terminal unless --port is given.
# Without a display it runs the same calibration in the terminal with quorrin-cli.
# Any arguments are passed on to the wizard (see: build/release/app/quorrin --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh run
if [ -x build/release/app/quorrin ]; then
    echo "Building Quorrin: only what changed since the last build."
else
    # Measured from an empty build/release: 4 minutes on a busy 2-core machine (2 min 52 s of CPU time).
    echo "Building Quorrin: the first build takes 2 to 4 minutes on a 2-core machine; later runs rebuild"
    echo "only what changed."
fi
./scripts/build.sh programs

bin=build/release
args=("$@")
have_server=0
have_port=0
have_probe=0
for a in "$@"; do
    case "$a" in
    --server | --server=*) have_server=1 ;;
    --port | --port=*) have_port=1 ;;
    --probe-url | --probe-url=*) have_probe=1 ;;
    esac
done
[ -n "${QUORRIN_PROBE_URL:-}" ] && have_probe=1

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# answers HOST PORT: true once an HTTP server there answers a request (with any status).
answers() {
    local reply
    reply=$(timeout 2 bash -c 'exec 3<>"/dev/tcp/$0/$1" && printf "HEAD / HTTP/1.0\r\n\r\n" >&3 && head -c 5 <&3' \
        "$1" "$2" 2>/dev/null) || return 1
    [ "$reply" = "HTTP/" ]
}

if [ "$have_server" = 0 ] && ! answers 127.0.0.1 8471; then
    service_log=${TMPDIR:-/tmp}/quorrin-gravityd.log
    "$bin/service/quorrin-gravityd" --listen 127.0.0.1:8471 >/dev/null 2>>"$service_log" &
    service_pid=$!
    pids+=("$service_pid")
    started=0
    for _ in $(seq 100); do
        answers 127.0.0.1 8471 && { started=1; break; }
        kill -0 "$service_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$started" = 0 ]; then
        echo "The local gravity list service did not start on 127.0.0.1:8471. The end of its log ($service_log):" >&2
        tail -n 15 "$service_log" >&2
        exit 1
    fi
    echo "Local gravity list service on 127.0.0.1:8471 (log: $service_log)"
    # The start-up check then asks the local service rather than the Internet, so a machine without
    # Internet access still reaches the wizard; any HTTP answer counts.
    if [ "$have_probe" = 0 ]; then
        args+=(--probe-url "http://127.0.0.1:8471/")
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
