#!/usr/bin/env bash
# Sets up everything and runs every test: the release build, then the sanitizer build (AddressSanitizer
# and UBSan) with a short run of each fuzzer. Run as root on Debian 12 from the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== release build"
./scripts/build.sh release
echo "== release tests"
ctest --test-dir build/release --output-on-failure -j "$(nproc)"

echo "== sanitizer build"
./scripts/build.sh sanitize
echo "== sanitizer tests"
ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)" --timeout 900

echo "== fuzzers"
./scripts/fuzz.sh "${QUORRIN_FUZZ_SECONDS:-15}"
