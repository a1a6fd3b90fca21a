#!/usr/bin/env bash
# Saves a PNG of each page of the wizard (shell, information pages, the steps of the weights road; the welcome
# page, step 4 and the success page in German, French and Spanish too) to docs/screenshots/, rendered on
# a virtual X server (Xvfb) by the real widgets, the logo the wizard draws to assets/quorrin-logo.png, and the
# certificate of a real calibration of quorrin-scale-sim by quorrin-cli (its PDF rendered by pdftoppm).
# Uses the release build (see scripts/build.sh).
#   scripts/screenshots.sh [BUILD_DIR]   default build/release
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
    ./scripts/build.sh release >/dev/null
fi
cmake --build "$build" --target quorrin-screenshots quorrin-screenshots-steps quorrin-screenshots-gravity \
    quorrin-screenshots-languages \
    quorrin-cli quorrin-scale-sim >/dev/null
mkdir -p docs/screenshots assets
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots" docs/screenshots assets/quorrin-logo.png
# Steps 1 to 5 on the weights road, the scale error page and the success page in both states.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots-steps" docs/screenshots
# The welcome page, step 4 and the success page in German, French and Spanish.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots-languages" docs/screenshots
# The gravity page on both roads, its lists filled by a local quorrin-gravityd with a temporary database.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots-gravity" docs/screenshots
# A weights calibration of the simulated scale from the terminal, into a journal of its own; its certificate.
work=$(mktemp -d)
sim_pid=""
trap 'kill "$sim_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/sim-in"
"$build/sim/quorrin-scale-sim" --statuses 0,1,7,255 --log "$work/frames.log" <"$work/sim-in" >"$work/sim-out" &
sim_pid=$!
exec 3>"$work/sim-in" # the simulator ends when its standard input closes
for _ in $(seq 100); do [ -s "$work/sim-out" ] && break; sleep 0.1; done
device=$(head -n 1 "$work/sim-out")
"$build/cli/quorrin-cli" calibrate --weight 2000 --model Germany --yes --port "$device" \
    --journal "$work/calibrations.db" >/dev/null
exec 3>&-
"$build/cli/quorrin-cli" certificate 1 --out "$work/certificate.pdf" --page-size A4 --journal "$work/calibrations.db" \
    >/dev/null 2>&1
pdftoppm -png -r 80 -singlefile "$work/certificate.pdf" docs/screenshots/certificate
