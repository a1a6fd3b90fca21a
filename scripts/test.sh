#!/usr/bin/env bash
# Sets up everything and runs every test: the release build, then the sanitizer build (AddressSanitizer
# and UBSan) with a short run of each fuzzer. Run as root on Debian 12 from the repository's root.
set -euo pipefail
# pipefail: a failing ctest fails the run even though its output is piped to tee.
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== release build"
./scripts/build.sh release
summary() { # totals of a ctest run, from its closing "N tests failed out of M" line
    local line
    line=$(grep -E 'tests? failed out of [0-9]+' "$1" | tail -n 1)
    failed=$((failed + $(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/')))
    total=$((total + $(echo "$line" | sed -E 's/.*failed out of ([0-9]+).*/\1/')))
}
failed=0
total=0
log=$(mktemp)
# A throw-away PostgreSQL cluster for the store tests of both builds (QUORRIN_TEST_PG_URL); clusters that
# tests start for themselves go under QUORRIN_TEST_PG_SCRATCH. All are stopped however the run ends.
pg_scratch=$(mktemp -d /tmp/quorrin-test-pg-XXXXXX)
chmod 755 "$pg_scratch" # the server runs as an unprivileged user
cleanup() {
    for d in "$pg_scratch"/*/; do
        [ -d "$d/data" ] && ./scripts/pg-cluster.sh stop "$d" || true
    done
    rm -rf "$pg_scratch" "$log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
pg_out=$(./scripts/pg-cluster.sh start "$pg_scratch/shared")
export QUORRIN_TEST_PG_URL=${pg_out##*$'\n'}
export QUORRIN_TEST_PG_SCRATCH=$pg_scratch
echo "== PostgreSQL for the store tests at $QUORRIN_TEST_PG_URL"

echo "== release tests"
ctest --test-dir build/release --output-on-failure -j "$(nproc)" | tee "$log"
summary "$log"

echo "== sanitizer build"
./scripts/build.sh sanitize
echo "== sanitizer tests"
ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)" --timeout 900 | tee "$log"
summary "$log"

echo "== fuzzers"
./scripts/fuzz.sh "${QUORRIN_FUZZ_SECONDS:-15}"

echo "tests: $((total - failed)) passed, $failed failed"
