# Shared by the scripts that drive the real program under Wine; sourced, not run.
# Before sourcing, set `name` (the script's name for its messages); after it the
# script has: root, build (BUILD_DIR, default build-win64), native (the native
# build), wine_env, exe, driver, gen (checked by the scripts that take them with
# `need`); the counters and helpers below.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build-win64}" && pwd) || exit 2
native=${NATIVE_BUILD:-$root/build}
wine_env=${WINE_ENV_SH:-$root/tools/wine-env.sh}
exe=$build/kelbFMkey.exe
driver=$build/tests/wine/driver.exe
gen=$native/gen_sample

# need FILE...: stop (status 2) when a file the script takes is missing.
need() {
    local f
    for f in "$@"; do [ -f "$f" ] || { echo "$name: missing $f" >&2; exit 2; }; done
}
need "$wine_env" "$exe"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# finish: the last line of a script; its status says whether anything failed.
finish() {
    echo "$name: $failures failure(s)"
    [ "$failures" -eq 0 ]
}

# The path as Windows programs under Wine see it (drive Z: is the Unix root).
winpath() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# run_driver PROGRAM_PATH_PART TITLE COMMAND...: one run of driver.exe (through
# $run_as when set, e.g. another user), its output in $last; on failure its
# error line is printed.
run_driver() {
    local p=$1 t=$2; shift 2
    ${run_as:-} "$wine_env" run-console "$driver" --timeout 20 --program "$p" "$t" "$@" > "$last" 2>&1
    local rc=$?
    [ $rc -eq 0 ] || echo "driver: $(grep '"error"' "$last" | tail -1)"
    return $rc
}
has() { grep -qF -- "$1" "$last"; }   # the last driver run printed TEXT

# sample_folder DIR: the sample program folder with the shipped texts and the
# program in it; $program is the program's path as Windows sees it.
sample_folder() {
    "$gen" "$1" > /dev/null || exit 2
    cp -r "$root/dist/." "$1/"
    cp "$exe" "$1/"
    program=$(winpath "$1")'\kelbFMkey.exe'
}
# drive COMMAND...: one driver run on the window titled $title of $program;
# its output is kept in $last and appended to $out.
drive() {
    run_driver "$program" "$title" "$@"
    local rc=$?
    cat "$last" >> "$out"
    return $rc
}

# The processes whose parent is PID, from /proc (no procps needed). A program
# runs as: the wine-env.sh started in the background, its `timeout`, the program.
children_of() {   # children_of PID
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        { read -r line < "$stat"; } 2>/dev/null || continue   # the process may be gone by now
        read -r -a fields <<< "${line##*) }"   # state, parent, ...: after the name in parentheses
        [ "${fields[1]}" = "$1" ] && { stat=${stat%/stat}; echo "${stat#/proc/}"; }
    done
    return 0
}
# Ends a program started with `wine-env.sh run-gui ... &` (TERM to its `timeout`, which passes it on).
stop_started() {   # stop_started PID_OF_THE_BACKGROUND_JOB
    local p
    for p in $(children_of "$1"); do kill -TERM "$p" 2>/dev/null; done
}

# start_program EXE LOG: the program in the background, its output appended to
# LOG; its job in $prog_pid.
prog_pid=
start_program() {
    "$wine_env" run-gui "$1" >> "$2" 2>&1 &
    prog_pid=$!
}
# Waits for the program to end; a program that does not end is stopped (the
# `timeout` that runs it is its parent's child) and counted as a failure. Its
# exit status in $prog_rc.
end_program() {
    local waited=0
    while kill -0 "$prog_pid" 2>/dev/null && [ $waited -lt 150 ]; do sleep 0.1; waited=$((waited + 1)); done
    if kill -0 "$prog_pid" 2>/dev/null; then
        fail "the program did not end"
        stop_started "$prog_pid"
    fi
    wait "$prog_pid"
    prog_rc=$?
    prog_pid=
}
