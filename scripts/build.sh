#!/usr/bin/env bash
# build.sh [release|sanitize|programs]: configures and builds one configuration. release and sanitize turn
# every part on: the tests, the walks under Xvfb (xvfb-run must be installed) and, in release, the
# benchmarks. A missing tool fails the configuration instead of leaving its part out.
#   release   g++, optimised with debug info, warnings as errors, benchmarks  -> build/release
#   sanitize  clang, AddressSanitizer + UBSan, libFuzzer targets too          -> build/sanitize
#   programs  the four programs of release, without the tests' tools        -> build/release
# CMake's warnings and errors are shown (its progress notes are not); the build shows its progress on
# one line on a terminal, and a line per step otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
jobs=${QUORRIN_JOBS:-$(nproc)}
export NINJA_STATUS=${NINJA_STATUS:-"[%f/%t %p] "}
configure() { cmake --log-level=WARNING -S . -G Ninja "$@"; }
case "$kind" in
release)
    configure -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DQUORRIN_WERROR=ON \
        -DBUILD_TESTING=ON -DQUORRIN_XVFB_WALKS=ON -DQUORRIN_BUILD_BENCHMARKS=ON
    cmake --build build/release -j "$jobs"
    ;;
sanitize)
    configure -B build/sanitize -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQUORRIN_WERROR=ON \
        -DQUORRIN_SANITIZE=ON -DQUORRIN_FUZZ=ON \
        -DBUILD_TESTING=ON -DQUORRIN_XVFB_WALKS=ON -DQUORRIN_BUILD_BENCHMARKS=OFF
    cmake --build build/sanitize -j "$jobs"
    ;;
programs)
    # A folder that release already configured keeps its settings; only the programs are built.
    if [ ! -f build/release/CMakeCache.txt ]; then
        configure -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DQUORRIN_WERROR=ON \
            -DBUILD_TESTING=OFF -DQUORRIN_BUILD_BENCHMARKS=OFF
    fi
    cmake --build build/release -j "$jobs" --target quorrin quorrin-cli quorrin-scale-sim quorrin-gravityd
    ;;
*)
    echo "usage: $0 [release|sanitize|programs]" >&2
    exit 2
    ;;
esac
