#!/usr/bin/env bash
# windows-check.sh: tests the Windows build of scripts/windows-build.sh under Wine, in a Wine prefix of its
# own made for the run (and removed after), on an X server of its own (Xvfb):
#   - installs Quorrin-<version>-setup.exe /S and checks the folder, Start menu entry, PATH and uninstall entry
#   - runs the cross-built unit tests (two COM ports joined for the serial link's own test)
#   - maps COM5 to quorrin-scale-sim's pseudo-terminal and COM6 to a silent one, then through the installed
#     quorrin-cli.exe: ports, detect (ports from the registry), a weights and a gravity calibration, with the
#     frames the simulator received compared to those of the Linux build's quorrin-cli doing the same
#   - the gravity list from the Linux quorrin-gravityd; the journal (history) and a certificate PDF
#   - opens the installed wizard and renders its pages with the Windows widgets into docs/screenshots/windows/
#   - uninstalls /S and checks that only the user's journal is left
# Prints each check and a closing line of passed and failed checks; exits 1 when any failed.
# Needs the Linux programs too (build/release, made by scripts/build.sh programs when missing).
set -uo pipefail
cd "$(dirname "$0")/.."
src_root=$PWD
out=$src_root/build/windows
linux=${QUORRIN_LINUX_BUILD:-$src_root/build/release}

fail_setup() {
    echo "windows-check.sh: $*" >&2
    exit 2
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt" 2>/dev/null)
setup=$out/Quorrin-$version-setup.exe
[ -n "$version" ] && [ -f "$setup" ] || fail_setup "no Windows build; run scripts/windows-build.sh first"
qt_prefix=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$out/build/CMakeCache.txt")
for p in sim/quorrin-scale-sim cli/quorrin-cli service/quorrin-gravityd; do
    if [ ! -x "$linux/$p" ]; then
        ./scripts/build.sh programs >/dev/null || fail_setup "the Linux programs did not build"
        break
    fi
done
for tool in wine wineserver Xvfb xwininfo pdftotext python3; do
    command -v "$tool" >/dev/null || fail_setup "$tool is missing (scripts/setup-deps.sh and windows-build.sh install it)"
done

work=$(mktemp -d /tmp/quorrin-wine.XXXXXX)
pids=()
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
unset QT_QPA_PLATFORM XDG_DATA_HOME

# An X server for the wizard and Wine's own windows.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=:$display

passed=0
failed=0
# check NAME COMMAND...: runs the command with its output in $work/check.log; a failure shows the log's end.
check() {
    local name=$1
    shift
    if "$@" >"$work/check.log" 2>&1; then
        passed=$((passed + 1))
        echo "PASS $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name"
        tail -n 25 "$work/check.log" | sed 's/^/    /'
    fi
}

# wine_run TIMEOUT PROGRAM ARGS...: a Windows program with its own output on stdout (CR LF made LF).
wine_run() {
    local limit=$1
    shift
    timeout "$limit" wine "$@" 2>"$work/wine-stderr.log" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

step() { printf '\n== %s\n' "$*"; }

step "A fresh Wine prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
c_drive=$WINEPREFIX/drive_c
user_dir=$c_drive/users/$(id -un)
instdir="$c_drive/Program Files/Quorrin"
win_instdir='C:\Program Files\Quorrin'

step "Installing $(basename "$setup") /S"
timeout 300 wine "$setup" /S >/dev/null 2>&1
wineserver -w
installed() {
    local f
    for f in quorrin.exe quorrin-cli.exe uninstall.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll \
        styles/qwindowsvistastyle.dll tls/qschannelbackend.dll libstdc++-6.dll libwinpthread-1.dll; do
        [ -f "$instdir/$f" ] || { echo "missing: $f"; return 1; }
    done
}
check "the programs and their DLLs are in Program Files\\Quorrin" installed
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrin'
registered() {
    wine reg query "$uninstall_key" /reg:64 | tr -d '\r' | tee /dev/stderr |
        grep -q "UninstallString.*Program Files.Quorrin.uninstall.exe"
}
check "the uninstaller is registered in Apps & features" registered
check "the Start menu entry" test -f "$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorrin.lnk"
on_path() { wine_run 60 cmd /c quorrin-cli --version | tee /dev/stderr | grep -qx "quorrin-cli Version $version"; }
check "quorrin-cli runs from a console by its name (PATH)" on_path

step "Pseudo-terminals for four COM ports"
# start_line VAR FILE COMMAND...: runs the command in the background and sets VAR to the first line it
# writes to FILE.
start_line() {
    local var=$1 file=$2
    shift 2
    "$@" >"$file" 2>>"$work/background.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
    printf -v "$var" '%s' "$(head -n 1 "$file")"
}
start_line sim_device "$work/sim-win.out" "$linux/sim/quorrin-scale-sim" --statuses 0,1,7,255 --log "$work/frames-win.log"
start_line silent_device "$work/silent.out" python3 scripts/windows/ptys.py silent
start_line pair "$work/pair.out" python3 scripts/windows/ptys.py pair
read -r pair_a pair_b <<<"$pair"
[ -n "$sim_device" ] && [ -n "$silent_device" ] && [ -n "$pair_b" ] || fail_setup "the pseudo-terminals did not start"
for map in "COM5=$sim_device" "COM6=$silent_device" "COM8=$pair_a" "COM9=$pair_b"; do
    wine reg add 'HKLM\Software\Wine\Ports' /v "${map%%=*}" /t REG_SZ /d "${map#*=}" /f >/dev/null 2>&1
done
wineserver -k
wineserver -w
echo "COM5 $sim_device (quorrin-scale-sim), COM6 $silent_device (silent), COM8 $pair_a and COM9 $pair_b (joined)"

step "Unit tests"
# The tests load Qt's DLLs from Qt's own folder, so that Qt finds its plugins (the offscreen platform) in
# that folder's plugins (QT_PLUGIN_PATH was not followed for the platform plugin under Wine), and the MinGW
# runtime from the installed folder.
export WINEPATH="Z:${qt_prefix//\//\\}\\bin;$win_instdir"
export QUORRIN_TEST_COM_PAIR=COM8,COM9
unit_test() { QT_QPA_PLATFORM=offscreen timeout 300 wine "$1" --gtest_brief=1; }
while read -r t; do
    check "$(basename "$t" .exe)" unit_test "$t"
done < <(find "$out/build/tests" -name 'test_*.exe' | sort)
unset WINEPATH QUORRIN_TEST_COM_PAIR
# The joined pair served the link's test; discovery below sees the scale and the silent port only.
for port in COM8 COM9; do
    wine reg delete 'HKLM\Software\Wine\Ports' /v "$port" /f >/dev/null 2>&1
done
wineserver -k
wineserver -w

step "quorrin-cli.exe against the simulated scale"
cli="$win_instdir\\quorrin-cli.exe"
# Unit tests that record runs wrote into the prefix's default journal; the calibrations below start it anew.
journal_file=$user_dir/AppData/Local/quorrin/calibrations.db
rm -f "$journal_file"
lists_ports() {
    wine_run 60 "$cli" ports | tee "$work/ports.txt"
    grep -qx 'COM6' "$work/ports.txt" && grep -qx 'COM5' "$work/ports.txt" &&
        [ "$(grep -nx 'COM6' "$work/ports.txt" | cut -d: -f1)" -lt "$(grep -nx 'COM5' "$work/ports.txt" | cut -d: -f1)" ]
}
check "ports: COM6 and COM5 from the registry, the higher number first" lists_ports
detects() {
    wine_run 120 "$cli" detect | tee "$work/detect.txt"
    grep -qx "Scale's Serial Number:  12345678" "$work/detect.txt" && grep -qx 'Device: COM5' "$work/detect.txt"
}
check "detect with no port given finds the scale on COM5 (after COM6 times out)" detects
weights() { wine_run 180 "$cli" calibrate --weight 2000 --model Germany --yes; }
check "calibrate --weight 2000 (the default journal)" weights
gravity() { wine_run 180 "$cli" calibrate --gravity 9.8123 --yes --port COM5; }
check "calibrate --gravity 9.8123 --port COM5" gravity

# The same three commands from the Linux quorrin-cli against a second simulator: the scale must have
# received the same frames.
start_line linux_sim "$work/sim-linux.out" "$linux/sim/quorrin-scale-sim" --statuses 0,1,7,255 \
    --log "$work/frames-linux.log"
{
    "$linux/cli/quorrin-cli" detect --port "$linux_sim"
    "$linux/cli/quorrin-cli" calibrate --weight 2000 --model Germany --yes --port "$linux_sim" --journal off
    "$linux/cli/quorrin-cli" calibrate --gravity 9.8123 --yes --port "$linux_sim" --journal off
} >"$work/linux-cli.log" 2>&1
same_frames() {
    [ -s "$work/frames-win.log" ] && diff "$work/frames-linux.log" "$work/frames-win.log" && cat "$work/frames-win.log"
}
check "the simulator received the same frames from Windows as from Linux" same_frames

step "The gravity list from the Linux quorrin-gravityd"
start_line listening "$work/gravityd.out" "$linux/service/quorrin-gravityd" --listen 127.0.0.1:0 \
    --db "sqlite:$work/gravity.db"
server="http://${listening#listening on }/zizarazu/phpfiles/sql-link.php"
locations() {
    wine_run 60 "$cli" gravity locations switzerland --server "$server" >"$work/locations.txt"
    printf 'Basel\nBern\nGeneva\nZ\xc3\xbcrich\n' | diff - "$work/locations.txt"
}
check "gravity locations switzerland (UTF-8 text intact)" locations
lookup() { [ "$(wine_run 60 "$cli" gravity lookup Quito --server "$server")" = 9.7715 ]; }
check "gravity lookup Quito" lookup

step "The journal and a certificate"
check "the journal is in %LOCALAPPDATA%\\quorrin" test -s "$journal_file"
history() {
    wine_run 60 "$cli" history | tee "$work/history.txt"
    [ "$(grep -c '12345678 .*success' "$work/history.txt")" -eq 2 ] &&
        grep -q '12345678 .* weights .*success' "$work/history.txt" &&
        grep -q '12345678 .* gravity .*success' "$work/history.txt"
}
check "history lists both runs, each a success" history
certificate() {
    wine_run 120 "$cli" certificate 1 --out 'C:\users\Public\certificate.pdf' --page-size A4 &&
        pdftotext "$c_drive/users/Public/certificate.pdf" - | tee /dev/stderr | grep -q 12345678
}
check "certificate 1 writes a PDF that names the scale" certificate

step "The wizard"
wizard_window() {
    wine "$win_instdir\\quorrin.exe" --probe-url "http://${listening#listening on }/" \
        >/dev/null 2>"$work/wizard.log" &
    local pid=$! found=1
    for _ in $(seq 60); do
        if xwininfo -root -tree | grep -qi '"quorrin.exe"'; then
            found=0
            break
        fi
        sleep 1
    done
    xwininfo -root -tree | grep -i 'quorrin'
    kill "$pid" 2>/dev/null
    wineserver -k
    wineserver -w
    return $found
}
check "the installed quorrin.exe opens its window" wizard_window
shots=$src_root/docs/screenshots/windows
mkdir -p "$shots"
# The screenshot programs, like the unit tests, load Qt and its plugins (the Windows platform and styles)
# from Qt's own folder.
export WINEPATH="Z:${qt_prefix//\//\\}\\bin;$win_instdir"
screenshots() {
    timeout 120 wine "$out/build/tests/e2e/quorrin-screenshots.exe" "Z:${shots//\//\\}" &&
        timeout 300 wine "$out/build/tests/e2e/quorrin-screenshots-steps.exe" "Z:${shots//\//\\}" COM6 COM5 &&
        ls "$shots" && [ -s "$shots/frmReadScale.png" ] && [ -s "$shots/frmScaleData.png" ]
}
check "the wizard's pages rendered into docs/screenshots/windows" screenshots
unset WINEPATH

step "Uninstalling /S"
timeout 300 wine "$win_instdir\\uninstall.exe" /S >/dev/null 2>&1
wineserver -w
sleep 2
wineserver -w
check "Program Files\\Quorrin is gone" test ! -e "$instdir"
check "the Start menu entry is gone" test ! -e "$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorrin.lnk"
unregistered() { ! wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; }
check "the uninstall entry is gone" unregistered
path_clean() {
    wine reg query 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment' /v Path | tr -d '\r' |
        tee /dev/stderr | grep -i 'Path' | { ! grep -qi 'Program Files.Quorrin'; }
}
check "the PATH no longer names the folder" path_clean
check "the user's journal stays" test -s "$journal_file"

echo
echo "windows-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
