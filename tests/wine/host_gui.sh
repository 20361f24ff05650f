#!/usr/bin/env bash
# End-to-end test of starting and closing the host under Wine. Builds nothing:
# takes kelbFMkey.exe, driver.exe and test_host.exe of an x86_64 build
# (default build-win64) and gen_sample of the native build (default build/, or
# $NATIVE_BUILD). The program folder's path has a blank in it; test_host.exe
# stands in it as kelbFM.exe and opens the windows listed in titles.txt beside
# it. A second copy in another folder plays an editor showing "notes - kelbFM.txt".
# Checks:
#   - ButtonKelbFMExecute starts the host (its windows appear);
#   - ButtonKelbFMExit asks exactly the two " - kelbFM" windows of the host in
#     the program folder to close, the one enumerated later first, and leaves
#     the editor's window and the titles that only look alike open.
#   - a host started from the program folder by another path to it (a drive
#     letter of its own) is the host too.
#
#   tests/wine/host_gui.sh [BUILD_DIR]
set -uo pipefail

name=host_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"
host=$build/tests/wine/test_host.exe
need "$host"

base=$build/e2e-host
work="$base/host folder"        # the program folder, with a blank in its path
other=$base/elsewhere           # another program's folder
log=$base/host.log              # both hosts append here
out=$base/driver.out
title='kelbFMkey キー設定'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$other"
"$gen" "$work" || exit 2
cp -r "$root/dist/." "$work/"
cp "$exe" "$work/"
cp "$host" "$work/kelbFM.exe"
cp "$host" "$other/kelbFM.exe"
prefix=$(source "$wine_env" > /dev/null 2>&1; echo "$WINEPREFIX")
drive_letter=K:
# The host's windows, created in this order: two of the host's own, and two
# whose titles only look like it (no blank before the dash; other case).
printf '%s\r\n' 'a.txt - kelbFM' 'b.txt - kelbFM' 'x -kelbFM' 'x - KELBFM' > "$work/titles.txt"
: > "$log"
: > "$out"

export KELB_TEST_HOST_LOG
KELB_TEST_HOST_LOG=$(winpath "$log")   # Wine passes the environment on to the programs it starts
program=$(winpath "$work")'\kelbFMkey.exe'
host_here=$(winpath "$work")'\kelbFM.exe'
host_there=$(winpath "$other")'\kelbFM.exe'

last=$base/driver.last
drive() {   # drive PROGRAM_PATH TITLE COMMAND...
    local p=$1 t=$2; shift 2
    echo "$(date +%T.%N | cut -c1-12) drive $t $*" >> "$out"
    run_driver "$p" "$t" "$@"
    local rc=$?
    cat "$last" >> "$out"
    return $rc
}

# Waits until the log has N lines starting with "EVENT<TAB>PID<TAB>" (PID: any when empty).
wait_log() {   # wait_log EVENT PID N
    local i
    for i in $(seq 200); do
        [ "$(grep -cE "^$1	${2:-[0-9]+}(	|\$)" "$log")" -ge "$3" ] && return 0
        sleep 0.1
    done
    return 1
}
pid_of() { grep -F "	$1" "$log" | grep '^start	' | head -1 | cut -f2; }   # pid_of EXE_PATH

pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do stop_started "$p"; done
    rm -f "$prefix/dosdevices/k:"
}
trap cleanup EXIT
t0=$(date +%s)

# The program, and the host it starts.
"$wine_env" run-gui "$work/kelbFMkey.exe" > "$base/program.stdout" 2>&1 &
prog_pid=$!
pids+=("$prog_pid")
drive "$program" "$title" wait:ListView3 click:ButtonKelbFMExecute nobox:1000 || fail "pressing ButtonKelbFMExecute"
if wait_log open "" 4; then
    here=$(pid_of "$host_here")
    pass "ButtonKelbFMExecute started the host in \"host folder\" (process $here, 4 windows)"
else
    fail "the host did not open its windows"
    cat "$log"
fi
drive "$host_here" 'a.txt - kelbFM' window || fail "the host's window a.txt - kelbFM is not on the screen"

# Another program's window whose title contains " - kelbFM".
"$wine_env" run-gui "$other/kelbFM.exe" 'notes - kelbFM.txt - Editor' > "$base/editor.stdout" 2>&1 &
pids+=("$!")
wait_log open "" 5 || fail "the editor did not open its window"
there=$(pid_of "$host_there")

# Every top-level window in the system's order, just before the close command.
drive "$program" "$title" toplevels click:ButtonKelbFMExit nobox:1000 || fail "pressing ButtonKelbFMExit"
before=$(grep -F '"toplevel":' "$last")
wait_log close "" 2 || fail "fewer than two close requests arrived"
sleep 1   # a wrong third request would arrive by now

closes=$(grep '^close	' "$log" | cut -f2,4)
enumerated=$(printf '%s\n' "$before" | grep -F '"pid":'"$here"',' | grep -o '"toplevel":"[^"]* - kelbFM"' |
             sed 's/"toplevel":"\(.*\)"/\1/')
expected=$(printf '%s\n' "$enumerated" | tac | sed "s/^/$here	/")
echo "enumerated, topmost first: $(printf '%s\n' "$enumerated" | paste -sd'|')"
echo "close requests, in order:  $(printf '%s\n' "$closes" | cut -f2 | paste -sd'|')"
if [ "$(printf '%s\n' "$enumerated" | sort)" != "$(printf '%s\n' 'a.txt - kelbFM' 'b.txt - kelbFM')" ]; then
    fail "the host's windows were not both enumerated before the close command"
elif [ "$closes" = "$expected" ]; then
    pass "exactly the two windows of the host got the close request, the one enumerated later first"
else
    fail "close requests '$(printf '%s\n' "$closes" | paste -sd'|')', expected '$(printf '%s\n' "$expected" | paste -sd'|')'"
fi
[ "$(printf '%s\n' "$enumerated" | head -1)" = 'b.txt - kelbFM' ] ||
    echo "note: the window created last was not enumerated first this time"
if grep -q "^close	$there	" "$log"; then
    fail "the editor's window (another folder) was asked to close"
fi

# The others are still open; the two closed ones are gone.
before=$failures
drive "$program" "$title" toplevels || fail "listing the windows after the close command"
for t in 'x -kelbFM' 'x - KELBFM' 'notes - kelbFM.txt - Editor'; do
    grep -qF "{\"toplevel\":\"$t\"" "$last" || fail "window '$t' is gone"
done
for t in 'a.txt - kelbFM' 'b.txt - kelbFM'; do
    ! grep -qF "{\"toplevel\":\"$t\"" "$last" || fail "window '$t' is still there"
done
[ $failures -eq $before ] && pass "the editor's window and the look-alike titles are still open; the closed ones are gone"

# The host's folder reached by another path: a drive letter of its own that
# leads to the folder above it (as a mapped or substituted drive does). The
# host started from there is the host too.
# Made only now: Wine names a program started later by the drive that leads
# to it most directly, and the driver finds this program by its Z: path.
ln -sfn "$base" "$prefix/dosdevices/k:" || fail "cannot make drive $drive_letter"
mark=$(wc -l < "$log")
since() { tail -n +$((mark + 1)) "$log"; }
"$wine_env" run-gui "$drive_letter\\host folder\\kelbFM.exe" 'c.txt - kelbFM' > "$base/drive.stdout" 2>&1 &
pids+=("$!")
for i in $(seq 200); do since | grep -q '^open	' && break; sleep 0.1; done
since | grep -q "^start	[0-9]*	$drive_letter" || fail "the host did not start from drive $drive_letter"
drive "$program" "$title" click:ButtonKelbFMExit nobox:1000 || fail "pressing ButtonKelbFMExit again"
for i in $(seq 100); do since | grep -q '^close	' && break; sleep 0.1; done
since | grep -q '^close	.*	c\.txt - kelbFM$' &&
    pass "the host started from drive $drive_letter (the same folder) got the close request" ||
    fail "the host started from drive $drive_letter (the same folder) was not asked to close"

# Clean up: the remaining windows by WM_CLOSE, the program by Close (the
# sample's long definition line makes it ask; answered Yes).
drive "$host_here" 'x -kelbFM' close > /dev/null
drive "$host_here" 'x - KELBFM' close > /dev/null
drive "$host_there" 'notes - kelbFM.txt - Editor' close > /dev/null
wait_log exit "" 2 || fail "the hosts did not end after WM_CLOSE"
drive "$program" "$title" click:ButtonCancel 'answer:yes:変更されていますが終了しますか？' nobox:15000 waitexit:15000 ||
    fail "closing the program"
wait "$prog_pid" || fail "the program's exit status is not 0"

echo "host_gui: $(( $(date +%s) - t0 )) s; log $log; driver output $out"
finish
