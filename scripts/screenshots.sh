#!/usr/bin/env bash
# Saves a PNG of each page of the wizard (shell, information pages, the steps of the weights road) to docs/screenshots/, rendered on
# a virtual X server (Xvfb) by the real widgets, and the logo the wizard draws to assets/quorrin-logo.png.
# Uses the release build (see scripts/build.sh).
#   scripts/screenshots.sh [BUILD_DIR]   default build/release
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
    ./scripts/build.sh release >/dev/null
fi
cmake --build "$build" --target quorrin-screenshots quorrin-screenshots-steps quorrin-screenshots-gravity >/dev/null
mkdir -p docs/screenshots assets
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots" docs/screenshots assets/quorrin-logo.png
# Steps 1 to 5 on the weights road, the scale error page and the success page in both states.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots-steps" docs/screenshots
# The gravity page on both roads, its lists filled by a local quorrin-gravityd with a temporary database.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/e2e/quorrin-screenshots-gravity" docs/screenshots
