#!/usr/bin/env bash
# build.sh [release|sanitize]: configures and builds one of the two configurations.
#   release   g++, optimised with debug info, warnings as errors          -> build/release
#   sanitize  clang, AddressSanitizer + UBSan, libFuzzer targets too      -> build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
jobs=${QUORRIN_JOBS:-$(nproc)}
case "$kind" in
release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DQUORRIN_WERROR=ON >/dev/null
    cmake --build build/release -j "$jobs"
    ;;
sanitize)
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQUORRIN_WERROR=ON \
        -DQUORRIN_SANITIZE=ON -DQUORRIN_FUZZ=ON -DQUORRIN_BENCH=OFF >/dev/null
    cmake --build build/sanitize -j "$jobs"
    ;;
*)
    echo "usage: $0 [release|sanitize]" >&2
    exit 2
    ;;
esac
