#!/usr/bin/env bash
# windows-build.sh [--qt-only]: cross-builds Quorrin for 64-bit Windows on Debian 12, as root, and makes
#   build/windows/Quorrin-<version>-portable.zip   the programs with every DLL and plugin they load
#   build/windows/Quorrin-<version>-setup.exe      the NSIS setup program
# It installs the Debian packages it needs, fetches Debian's Qt and SQLite sources (with a deb-src entry
# for bookworm if the machine has none) and builds, with MinGW-w64:
#   Qt 6 (Core, Gui, Widgets, Network) once per machine, into
#       $QUORRIN_WINDOWS_CACHE/qt-<version>-<hash of its inputs>   (default /var/cache/quorrin-windows)
#     reused while the source version, the configure options, the toolchain file and the compiler are
#     the same; remove the folder (or the whole cache) to build it again;
#   SQLite and GoogleTest, cached the same way;
#   quorrin.exe, quorrin-cli.exe and the unit tests that run on Windows (build/windows/build).
# --qt-only stops after Qt. QUORRIN_JOBS sets the parallel jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
src_root=$PWD

qt_only=0
case "${1:-}" in
"") ;;
--qt-only) qt_only=1 ;;
*)
    echo "usage: $0 [--qt-only]" >&2
    exit 2
    ;;
esac

jobs=${QUORRIN_JOBS:-$(nproc)}
cache=${QUORRIN_WINDOWS_CACHE:-/var/cache/quorrin-windows}
out=$src_root/build/windows
export NINJA_STATUS=${NINJA_STATUS:-"[%f/%t %p] "}
export DEBIAN_FRONTEND=noninteractive
mingw=x86_64-w64-mingw32

step() { printf '\n== %s (%s)\n' "$*" "$(date -u +%H:%M:%S)"; }

# ---- packages ---------------------------------------------------------------------------------------
packages=(
    g++-mingw-w64-x86-64-posix nsis wine wine64 fonts-wine dpkg-dev zip xz-utils tcl
    cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libgtest-dev
)
install_packages() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing: ${missing[*]}; run this script as root to install them." >&2
        exit 1
    fi
    step "Installing ${missing[*]}"
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The source packages come from the same archive as the binary ones; bookworm's deb-src entry is added
# when apt knows no source of qt6-base yet.
ensure_sources() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:'; then
        return
    fi
    step "Adding the bookworm deb-src entry"
    cat >/etc/apt/sources.list.d/quorrin-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -q
}

# The newest source version apt offers for a package.
source_version() {
    apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# Unpacks Debian's source of $1 (version $2) into $cache/src and prints the folder.
unpack_source() {
    local name=$1 version=$2 upstream dir
    upstream=${version#*:}
    upstream=${upstream%-*}
    dir=$cache/src/$name-$upstream
    if [ ! -f "$dir/.unpacked-$version" ]; then
        rm -rf "$dir"
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source -q --download-only "$name=$version" >&2 &&
            dpkg-source -q -x "${name}_${version#*:}.dsc" "$dir" >&2)
        touch "$dir/.unpacked-$version"
    fi
    echo "$dir"
}

# A short hash of everything given on stdin.
input_hash() { sha256sum | cut -c1-16; }

compiler_id() { "$mingw-g++-posix" --version | head -n 1; }

# ---- Qt ---------------------------------------------------------------------------------------------
# Only what Quorrin loads: Core, Gui, Widgets, Network (TLS through Schannel), the Windows platform and
# style plugins, PNG (built into Qt Gui). No Direct2D platform, no JPEG, GIF or ICO plugins, no TUIO.
# Debian's repacked source has no wintab.h, so tablet events are off.
qt_configure_options=(
    -xplatform win32-g++ -qt-host-path /usr -release -optimize-size -strip
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-openssl -schannel
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-testlib -no-feature-printsupport -no-feature-concurrent
    -no-feature-vulkan -no-feature-tabletevent
    -no-feature-direct2d -no-feature-jpeg -no-feature-gif -no-feature-ico -no-feature-tuiotouch
)

build_qt() {
    local version dir hash
    version=$(source_version qt6-base)
    hash=$( {
        echo "$version"
        printf '%s\n' "${qt_configure_options[@]}"
        cat "$src_root/cmake/MinGW-w64.cmake"
        compiler_id
        dpkg-query -W -f='${Version}\n' qt6-base-dev-tools
    } | input_hash)
    qt_prefix=$cache/qt-${version%%+*}-$hash
    if [ -f "$qt_prefix/.complete" ]; then
        step "Qt for Windows: cached in $qt_prefix"
        return
    fi
    dir=$(unpack_source qt6-base "$version")
    # Qt 6.4.2 builds its DirectWrite font database only with Direct2D, yet the Windows platform plugin
    # refers to it whenever DirectWrite 3 is there: without Direct2D the plugin would not link. The plugin's
    # test is made the one Qt Gui uses (the GDI font database, Qt's default, serves). Not part of the hash:
    # no build without this line ever completed.
    sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
        "$dir/src/plugins/platforms/windows/qwindowsintegration.cpp"
    step "Building Qt $version for Windows into $qt_prefix (once per machine)"
    local started=$SECONDS
    mkdir -p "$qt_prefix" "$cache/qt-build-$hash"
    # The toolchain file goes with the prefix: Qt's qt.toolchain.cmake names it by its path.
    cp "$src_root/cmake/MinGW-w64.cmake" "$qt_prefix/MinGW-w64.cmake"
    # Each step is chained, so that a failure stops here in whatever context this runs (set -e does not
    # hold inside a function called from a condition): only a finished, installed Qt is marked complete.
    # A build that was interrupted or failed goes on where it stopped at the next run (same inputs, same
    # folder).
    if ! (
        cd "$cache/qt-build-$hash" &&
            { [ -f build.ninja ] || "$dir/configure" -prefix "$qt_prefix" "${qt_configure_options[@]}" -- -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/MinGW-w64.cmake" \
                -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake; } &&
            nice cmake --build . --parallel "$jobs" &&
            cmake --install .
    ); then
        echo "windows-build.sh: building Qt failed; the next run goes on from $cache/qt-build-$hash" >&2
        return 1
    fi
    rm -rf "$cache/qt-build-$hash"
    touch "$qt_prefix/.complete"
    echo "Qt for Windows built in $((SECONDS - started)) s"
}

# ---- SQLite and GoogleTest ---------------------------------------------------------------------------
# SQLite from Debian's source: the amalgamation made with the build machine's compiler and Tcl, then
# compiled for Windows into a static library (so no DLL goes with the programs).
sqlite_flags=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION)
build_sqlite() {
    local version dir hash
    version=$(source_version sqlite3)
    hash=$( {
        echo "$version"
        compiler_id
        printf '%s\n' "${sqlite_flags[@]}"
    } | input_hash)
    sqlite_prefix=$cache/sqlite-${version%%-*}-$hash
    if [ -f "$sqlite_prefix/.complete" ]; then
        step "SQLite for Windows: cached in $sqlite_prefix"
        return
    fi
    dir=$(unpack_source sqlite3 "$version")
    step "Building SQLite $version for Windows into $sqlite_prefix"
    rm -rf "$sqlite_prefix" "$dir/quorrin-build"
    mkdir -p "$sqlite_prefix/include" "$sqlite_prefix/lib" "$dir/quorrin-build"
    (
        cd "$dir/quorrin-build" &&
            ../configure --quiet --disable-tcl >/dev/null &&
            make -s sqlite3.c sqlite3.h &&
            "$mingw-gcc-posix" "${sqlite_flags[@]}" -c sqlite3.c -o sqlite3.o &&
            "$mingw-gcc-ar-posix" rcs "$sqlite_prefix/lib/libsqlite3.a" sqlite3.o &&
            cp sqlite3.h "$sqlite_prefix/include/"
    ) || return 1
    rm -rf "$dir/quorrin-build"
    touch "$sqlite_prefix/.complete"
}

# GoogleTest from libgtest-dev's sources, for the unit tests that run under Wine.
build_gtest() {
    local version hash build
    version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || dpkg-query -W -f='${Version}' libgtest-dev)
    hash=$( {
        echo "$version"
        compiler_id
        cat "$src_root/cmake/MinGW-w64.cmake"
    } | input_hash)
    gtest_prefix=$cache/googletest-${version%%-*}-$hash
    if [ -f "$gtest_prefix/.complete" ]; then
        step "GoogleTest for Windows: cached in $gtest_prefix"
        return
    fi
    step "Building GoogleTest $version for Windows into $gtest_prefix"
    build=$cache/googletest-build-$hash
    rm -rf "$gtest_prefix" "$build"
    cmake --log-level=WARNING -S /usr/src/googletest -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$src_root/cmake/MinGW-w64.cmake" -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build" >/dev/null
    rm -rf "$build"
    touch "$gtest_prefix/.complete"
}

# ---- Quorrin ----------------------------------------------------------------------------------------
build_quorrin() {
    step "Building Quorrin for Windows in $out/build"
    cmake --log-level=WARNING -S "$src_root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQUORRIN_WINDOWS_PREFIXES="$gtest_prefix;$sqlite_prefix" \
        -DSQLite3_INCLUDE_DIR="$sqlite_prefix/include" -DSQLite3_LIBRARY="$sqlite_prefix/lib/libsqlite3.a" \
        -DQUORRIN_BUILD_SERVICE=OFF -DQUORRIN_WERROR=ON -DBUILD_TESTING=ON -DQUORRIN_XVFB_WALKS=OFF
    cmake --build "$out/build" --parallel "$jobs"
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
}

# ---- what goes with the programs ---------------------------------------------------------------------
# The DLLs a Windows program or DLL imports, by name.
imports() { "$mingw-objdump" -p "$1" | awk '/DLL Name:/ { print $3 }'; }

# Where the DLLs that are not part of Windows come from: Qt's, then the MinGW runtime (posix threads).
dll_dirs=()
find_dll() {
    local d
    for d in "${dll_dirs[@]}"; do
        if [ -f "$d/$1" ]; then
            echo "$d/$1"
            return
        fi
    done
}

# Copies into $1 every DLL that the files given after it load, directly or through one another. A DLL
# found in none of dll_dirs must be one of Windows' own; one that is not is an error.
copy_dlls() {
    local dest=$1 f dll path
    shift
    local pending=("$@") seen=" "
    while [ ${#pending[@]} -gt 0 ]; do
        f=${pending[0]}
        pending=("${pending[@]:1}")
        for dll in $(imports "$f"); do
            case "$seen" in *" ${dll,,} "*) continue ;; esac
            seen+="${dll,,} "
            path=$(find_dll "$dll")
            if [ -n "$path" ]; then
                cp "$path" "$dest/"
                pending+=("$dest/$dll")
            elif ! windows_dll "$dll"; then
                echo "windows-build.sh: $f needs $dll, which is neither built here nor part of Windows" >&2
                exit 1
            fi
        done
    done
}

windows_dll() {
    case "${1,,}" in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
        comdlg32.dll | comctl32.dll | ws2_32.dll | winmm.dll | imm32.dll | version.dll | netapi32.dll | \
        userenv.dll | uxtheme.dll | dwmapi.dll | shlwapi.dll | msvcrt.dll | secur32.dll | crypt32.dll | \
        iphlpapi.dll | dnsapi.dll | winspool.drv | wtsapi32.dll | setupapi.dll | d3d9.dll | d3d11.dll | \
        dxgi.dll | dwrite.dll | d2d1.dll | authz.dll | mpr.dll | ncrypt.dll | bcrypt.dll | shcore.dll | \
        winhttp.dll | d3d12.dll | dcomp.dll | api-ms-win-*) return 0 ;;
    esac
    return 1
}

# The folder the programs run from: quorrin.exe, quorrin-cli.exe, Qt's DLLs and the plugins Qt loads at
# run time (the Windows platform, the Windows styles, TLS through Schannel), the MinGW runtime, Qt's
# translations.
stage() {
    local gcc_dir plugin lang
    step "Gathering the programs and what they load into $out/Quorrin"
    rm -rf "$out/Quorrin"
    mkdir -p "$out/Quorrin"
    cp "$out/build/app/quorrin.exe" "$out/build/cli/quorrin-cli.exe" "$out/Quorrin/"
    "$mingw-strip" "$out/Quorrin/quorrin.exe" "$out/Quorrin/quorrin-cli.exe"
    local plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll
        tls/qcertonlybackend.dll)
    for plugin in "${plugins[@]}"; do
        mkdir -p "$out/Quorrin/$(dirname "$plugin")"
        cp "$qt_prefix/plugins/$plugin" "$out/Quorrin/$plugin"
    done
    gcc_dir=$(dirname "$("$mingw-gcc-posix" -print-libgcc-file-name)")
    dll_dirs=("$qt_prefix/bin" "$gcc_dir" "/usr/$mingw/lib")
    copy_dlls "$out/Quorrin" "$out/Quorrin"/*.exe "${plugins[@]/#/$out/Quorrin/}"
    # Qt's own texts (standard buttons, dialogs) in the wizard's languages, from Debian's Qt of the same
    # version; Quorrin's own are built into the programs.
    mkdir -p "$out/Quorrin/translations"
    for lang in de fr es; do
        cp "/usr/share/qt6/translations/qtbase_$lang.qm" "$out/Quorrin/translations/"
    done
    cp "$src_root/packaging/windows/README.txt" "$out/Quorrin/README.txt"
    sed -i 's/$/\r/' "$out/Quorrin/README.txt"
}

package_zip() {
    local zip=$out/Quorrin-$version-portable.zip
    step "Making $zip"
    rm -f "$zip"
    (cd "$out" && zip -qr9 "$zip" Quorrin)
}

# The NSIS script installs exactly the staged files and its uninstaller removes exactly those, so the
# lists are made here from the staged folder.
package_setup() {
    local setup=$out/Quorrin-$version-setup.exe nsis=$out/nsis
    step "Making $setup"
    rm -rf "$nsis"
    mkdir -p "$nsis"
    local files dirs rel where
    files=$(cd "$out/Quorrin" && find . -type f | sed 's|^\./||' | sort)
    dirs=$(cd "$out/Quorrin" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r)
    for rel in $files; do
        where=$(dirname "$rel")
        [ "$where" = . ] && where= || where="\\${where//\//\\}"
        printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$where" "$out/Quorrin/$rel"
    done >"$nsis/install-files.nsh"
    {
        for rel in $files; do printf 'Delete "$INSTDIR\\%s"\n' "${rel//\//\\}"; done
        for rel in $dirs; do printf 'RMDir "$INSTDIR\\%s"\n' "${rel//\//\\}"; done
    } >"$nsis/uninstall-files.nsh"
    makensis -V2 -NOCD -DVERSION="$version" -DVERSION4="${version}.0.0" -DOUTFILE="$setup" \
        -DFILES="$nsis" -DICON="$out/build/packaging/windows/quorrin.ico" \
        -DSIZE_KB="$(du -sk "$out/Quorrin" | cut -f1)" "$src_root/packaging/windows/quorrin.nsi"
}

install_packages
ensure_sources
mkdir -p "$cache"
build_qt
[ "$qt_only" -eq 1 ] && exit 0
build_sqlite
build_gtest
build_quorrin
stage
package_zip
package_setup
step "Done"
ls -l "$out/Quorrin-$version-portable.zip" "$out/Quorrin-$version-setup.exe"
