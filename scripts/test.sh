#!/usr/bin/env bash
# Sets up everything and runs every test: the release build, then the sanitizer build (AddressSanitizer
# and UBSan) with a short run of each fuzzer, then the Debian packages with their checks, installed and
# used on a clean Debian 12 (scripts/clean-system-check.sh), then the Windows build (scripts/windows-build.sh,
# whose Qt for Windows is built once per machine and cached) tested under Wine (scripts/windows-check.sh).
# Run as root on Debian 12 from the repository's root.
# Every stage runs even when an earlier one failed; the closing line counts what passed and what failed,
# and the exit status is non-zero if anything failed.
set -uo pipefail
# pipefail: ctest's status survives the pipe to tee.
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh || { echo "test.sh: installing the build and test packages failed" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

passed=0
failed=0
problems=() # stages that failed, named in the closing lines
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

# fail STAGE: one failure that is not a ctest entry (a build, the fuzzers, the clean-system check).
fail() {
    failed=$((failed + 1))
    problems+=("$1")
    echo "== FAILED: $1"
}

# run_ctest NAME BUILD_DIR [ctest options]: adds the run's passed and failed tests to the totals. A run
# that ends without its closing count (ctest itself failed) is one failure more.
run_ctest() {
    local name=$1 dir=$2
    shift 2
    echo "== $name tests"
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@" 2>&1 | tee "$log"
    local status=$?
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$line" ]; then
        fail "$name tests (ctest ended with status $status and no count)"
        return
    fi
    local f t
    f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/')
    t=$(echo "$line" | sed -E 's/.*failed out of ([0-9]+).*/\1/')
    passed=$((passed + t - f))
    failed=$((failed + f))
    [ "$f" -gt 0 ] && problems+=("$f $name test(s)")
    if [ "$f" -eq 0 ] && [ "$status" -ne 0 ]; then
        fail "$name tests (ctest ended with status $status)"
    fi
}

pg_out=$(./scripts/pg-cluster.sh start "$pg_scratch/shared") || fail "starting PostgreSQL for the store tests"
export QUORRIN_TEST_PG_URL=${pg_out##*$'\n'}
export QUORRIN_TEST_PG_SCRATCH=$pg_scratch
echo "== PostgreSQL for the store tests at $QUORRIN_TEST_PG_URL"

echo "== release build"
if ./scripts/build.sh release; then
    run_ctest release build/release
else
    fail "release build"
fi

echo "== sanitizer build"
if ./scripts/build.sh sanitize; then
    run_ctest sanitizer build/sanitize --timeout 900
    echo "== fuzzers"
    ./scripts/fuzz.sh "${QUORRIN_FUZZ_SECONDS:-15}" || fail "fuzzers"
else
    fail "sanitizer build"
fi

echo "== packages"
if ./scripts/package.sh; then
    if command -v debootstrap >/dev/null; then
        echo "== the packages on a clean Debian 12"
        ./scripts/clean-system-check.sh || fail "clean-system check"
    else
        fail "clean-system check (debootstrap is not installed)"
    fi
else
    fail "packages"
fi

echo "== Windows build"
if ./scripts/windows-build.sh; then
    echo "== Windows check under Wine"
    ./scripts/windows-check.sh 2>&1 | tee "$log"
    line=$(grep -E '^windows-check: [0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)
    if [ -z "$line" ]; then
        fail "Windows check (ended without its count)"
    else
        wp=$(echo "$line" | sed -E 's/windows-check: ([0-9]+) passed.*/\1/')
        wf=$(echo "$line" | sed -E 's/.*passed, ([0-9]+) failed/\1/')
        passed=$((passed + wp))
        failed=$((failed + wf))
        [ "$wf" -gt 0 ] && problems+=("$wf Windows check(s)")
    fi
else
    fail "Windows build"
fi

for p in "${problems[@]}"; do echo "failed: $p"; done
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
