#!/usr/bin/env bash
# package.sh: builds the Debian packages quorrin and quorrin-gravityd into build/packages/, from a build
# of the four programs alone (build/package: optimised, Debian's hardening flags, no tests), then checks
# them: lintian (no errors), desktop-file-validate, appstreamcli validate --no-net and, where it is
# installed, systemd-analyze verify. Prints the packages' paths last. Run on Debian 12 (scripts/setup-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${QUORRIN_JOBS:-$(nproc)}
build=build/package
out=build/packages

export CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
CFLAGS=$(dpkg-buildflags --get CFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DQUORRIN_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$PWD/../packages" >/dev/null)
rm -rf "$out/_CPack_Packages"
debs=("$out"/quorrin_*.deb "$out"/quorrin-gravityd_*.deb)
for d in "${debs[@]}"; do [ -f "$d" ] || { echo "package.sh: $d was not made" >&2; exit 1; }; done

echo "== lintian"
# Warnings are shown; errors fail the run (the warnings kept, and why, are in packaging/README.md).
lintian --fail-on error "${debs[@]}" ||
    { echo "package.sh: lintian found errors" >&2; exit 1; }

echo "== desktop-file-validate, appstreamcli"
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
for d in "${debs[@]}"; do dpkg-deb -x "$d" "$check"; done
desktop-file-validate "$check/usr/share/applications/quorrin.desktop"
appstreamcli validate --no-net "$check"/usr/share/metainfo/*.metainfo.xml

if command -v systemd-analyze >/dev/null; then
    echo "== systemd-analyze verify"
    # The unit names its program by its installed path: give it the extracted one. The manual page is
    # checked by the tests (test_man_pages), not looked up on this machine.
    mkdir -p "$check/unit"
    sed "s|ExecStart=/usr/sbin/|ExecStart=$check/usr/sbin/|" "$check/lib/systemd/system/quorrin-gravityd.service" \
        >"$check/unit/quorrin-gravityd.service"
    systemd-analyze verify --man=no "$check/unit/quorrin-gravityd.service"
else
    echo "== systemd-analyze verify: skipped, systemd-analyze is not installed"
fi

ls -1 "${debs[@]}"
