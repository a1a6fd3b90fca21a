#!/usr/bin/env bash
# fuzz.sh [seconds]: runs every libFuzzer target of the sanitizer build for a while each, starting from
# the seeds in fuzz/seeds/<target>. Any crash, leak or time-out fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
found=0
for f in build/sanitize/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    found=1
    name=$(basename "$f")
    corpus=$(mktemp -d)
    [ -d "fuzz/seeds/$name" ] && cp -r "fuzz/seeds/$name/." "$corpus/"
    echo "-- $name (${seconds}s)"
    "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>"$corpus.log" || {
        tail -n 60 "$corpus.log"
        echo "$name failed" >&2
        exit 1
    }
    tail -n 1 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || { echo "no fuzz targets were built" >&2; exit 1; }
