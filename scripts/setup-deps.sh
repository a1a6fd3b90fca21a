#!/usr/bin/env bash
# Installs the Debian 12 packages Quorrin needs to build, run and test. Run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang lld libclang-rt-14-dev
    qt6-base-dev qt6-serialport-dev qt6-qpa-plugins
    libmicrohttpd-dev libsqlite3-dev libpq-dev postgresql
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core x11-utils libxtst6 python3 poppler-utils
)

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
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
