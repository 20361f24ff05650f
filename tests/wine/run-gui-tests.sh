#!/usr/bin/env bash
# Runs the tests of real windows under Wine, one after another: the widget
# smoke test, the program end to end, the program under the desktop's own
# events (the end of the session, keys with modifiers, a second start), the
# Edit menu with real keys and a real right-click, Read and Initialise undone,
# swapping two keys and saving a copy of the key map, files changed on disk
# while the window is open and an earlier version restored, the key-list export with
# its save dialog, the keyboard map window with real keys and real clicks on its
# keys, what a screen reader reads through MSAA, the system colours and a walk
# through every window with the keyboard alone, starting and closing the host,
# the layout of the real windows, and the
# program in a folder it may not write to.
# Builds nothing: BUILD_DIR (default build-win64) must hold the x86_64 build,
# and build/ (or $NATIVE_BUILD) the native gen_sample and kelbfmkey-cli.
# Prints "N passed, M failed" last and exits non-zero when any failed.
#
#   tests/wine/run-gui-tests.sh [BUILD_DIR]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-win64}
wine_env=${WINE_ENV_SH:-$root/tools/wine-env.sh}

# A program that crashes would start Wine's debugger, which waits for the
# whole run timeout without a console: no debugger, and a shorter bound.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d}
export WINE_ENV_TIMEOUT=${WINE_ENV_TIMEOUT:-180}
# A screen large enough that a window scaled to 144 DPI is never clamped to its edge.
export WINE_ENV_SCREEN=${WINE_ENV_SCREEN:-1920x1200x24}

passed=0
failed=0
if ! "$wine_env" setup || ! x=$("$wine_env" start-x); then
    echo "run-gui-tests: no Wine prefix or no X server"
    echo "0 passed, 1 failed"
    exit 1
fi
eval "$x"   # one X server for all of them
for t in gui_smoke.sh program_gui.sh desktop_gui.sh edit_menu_gui.sh read_undo_gui.sh swap_saveas_gui.sh disk_change_gui.sh export_gui.sh keyboard_gui.sh compare_gui.sh access_gui.sh host_gui.sh layout_check.sh readonly_gui.sh; do
    echo "== $t"
    start=$(date +%s)
    if bash "$here/$t" "$build"; then
        passed=$((passed + 1))
        echo "== $t passed ($(( $(date +%s) - start )) s)"
    else
        failed=$((failed + 1))
        echo "== $t FAILED ($(( $(date +%s) - start )) s)"
    fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
