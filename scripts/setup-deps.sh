#!/usr/bin/env bash
# setup-deps.sh [run|all]: installs the Debian 12 packages Quorrin needs. Run as root.
#   run   what building and running the four programs needs (scripts/run.sh)
#   all   that and everything the tests, fuzzers, benchmarks (wrk, and nginx as the yardstick of
#         scripts/bench-service.sh) and package checks need (the default; scripts/test.sh)
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev qt6-qpa-plugins fonts-dejavu-core
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libboost1.81-dev libsqlite3-dev libpq-dev
)
test_packages=(
    clang lld libclang-rt-14-dev postgresql
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils libxtst6 python3 poppler-utils
    groff-base lintian desktop-file-utils appstream debootstrap
    wrk nginx-light curl
)

case "${1:-all}" in
run) packages=("${run_packages[@]}") ;;
all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Run this script as root (or with sudo) to install them." >&2
        exit 1
    fi
    echo "Installing ${#missing[@]} Debian packages (once): ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
