#!/usr/bin/env bash
# build.sh [release|sanitize]: configures and builds one of the two configurations, with every part on:
# the tests, the walks under Xvfb (xvfb-run must be installed) and, in release, the benchmarks. A missing
# tool fails the configuration instead of leaving its part out.
#   release   g++, optimised with debug info, warnings as errors, benchmarks  -> build/release
#   sanitize  clang, AddressSanitizer + UBSan, libFuzzer targets too          -> build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
jobs=${QUORRIN_JOBS:-$(nproc)}
case "$kind" in
release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DQUORRIN_WERROR=ON \
        -DBUILD_TESTING=ON -DQUORRIN_XVFB_WALKS=ON -DQUORRIN_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build build/release -j "$jobs"
    ;;
sanitize)
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQUORRIN_WERROR=ON \
        -DQUORRIN_SANITIZE=ON -DQUORRIN_FUZZ=ON \
        -DBUILD_TESTING=ON -DQUORRIN_XVFB_WALKS=ON -DQUORRIN_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build/sanitize -j "$jobs"
    ;;
*)
    echo "usage: $0 [release|sanitize]" >&2
    exit 2
    ;;
esac
