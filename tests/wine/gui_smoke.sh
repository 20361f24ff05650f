#!/usr/bin/env bash
# GUI smoke test of the Win32 backend under Wine with an X server. Builds
# nothing: takes the exes of an x86_64 build (default build-win64), runs the
# window tests of unit_tests.exe, then starts widget_demo.exe, drives it with
# driver.exe, checks what the driver reads back, and saves a screenshot to
# BUILD/widget_demo.png, checking that the unfocused view's selected row is aqua.
#
#   tests/wine/gui_smoke.sh [BUILD_DIR]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-win64}" && pwd) || exit 2
wine_env=${WINE_ENV_SH:-$root/tools/wine-env.sh}
demo=$build/tests/wine/widget_demo.exe
driver=$build/tests/wine/driver.exe
units=$build/tests/unit_tests.exe
for f in "$wine_env" "$demo" "$driver"; do
    [ -f "$f" ] || { echo "gui_smoke: missing $f" >&2; exit 2; }
done

title='kelbFMkey widget demo'
out=$build/gui_smoke.out
shot=$build/widget_demo.png
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

# 1. The window tests of the unit tests, with a display this time. The file
# tests (Win32FileIdentity) need no display and may skip what Wine cannot
# show; they run in the ctest suite.
if [ -f "$units" ]; then
    "$wine_env" run-console "$units" --gtest_filter='Win32*:-Win32FileIdentity.*' > "$build/gui_units.out" 2>&1
    rc=$?
    grep -E '^\[  (PASSED|FAILED|SKIPPED) ' "$build/gui_units.out"
    [ $rc -eq 0 ] || fail "unit_tests Win32* exited $rc (see $build/gui_units.out)"
    ! grep -q '^\[  SKIPPED \]' "$build/gui_units.out" || fail "window tests skipped although X runs"
fi

# 2. The demo, driven from another process.
"$wine_env" run-gui "$demo" > "$build/widget_demo.out" 2>&1 &
demo_pid=$!
"$wine_env" wait-window "$title" 60 > /dev/null || { fail "demo window did not appear"; kill "$demo_pid"; exit 1; }

drive() { "$wine_env" run-console "$driver" --timeout 20 "$title" "$@"; }

drive wait:ListView2 window focus "list:ListView1:3" "list:ListView2:1" rowrect:ListView1:5 text:LabelStatus > "$out"
sleep 0.5   # the driver saw the last control; let the first paint finish
"$wine_env" screenshot "$shot" || fail "no screenshot"
drive click:Button1 "waittext:LabelStatus:クリック 1" \
      choose:ComboBox1:2 "waittext:LabelStatus:選択 Ctrl+Key" text:ComboBox1 \
      clickrow:ListView1:7 "waittext:LabelStatus:行 7" "list:ListView1:0" \
      dblclickrow:ListView1:9 "waittext:LabelStatus:ダブルクリック 9" \
      key:ListView1:ESC "waittext:LabelStatus:Esc" \
      chars:ComboBox1:"x"$'\r' sleep:200 text:ComboBox1 \
      key:ListView2:DOWN "waittext:LabelStatus:キー離す 40" "list:ListView2:0" \
      controls >> "$out"
drive_rc=$?
cat "$out"
[ $drive_rc -eq 0 ] || fail "driver exited $drive_rc"

expect() {   # expect TEXT WHY: a line of the driver's output contains TEXT
    grep -qF -- "$1" "$out" || fail "$2: no '$1'"
}
expect '"client":[784,571]' "client area of the demo"
expect '{"focus":"ListView2","class":"SysListView32"}' "the focus the form gave ListView2 before showing"
expect '"count":300,"selected":5,"columns":["コード","キー","コマンド",""],"rows":[["000","A","ファイルを開く 0",""],["001","Shift+B","名前の変更 1",""],["002","Ctrl+C","検索&置換 2",""]]' \
       "ListView1 rows, columns and selection"
expect '"count":40,"selected":0,"columns":["番号","名前",""],"rows":[["000","ファイルを開く",""]]' "ListView2"
expect '{"control":"ComboBox1","text":"Ctrl+Key"}' "combo text after picking an item"
expect '"list":"ListView1","count":300,"selected":7' "selection after a click on row 7"
expect '{"control":"ComboBox1","text":"xCtrl+Key"}' "typed x kept, Enter dropped"
expect '"list":"ListView2","count":40,"selected":1' "Down key moved ListView2's selection"
expect '{"control":"ListView2","class":"SysListView32","id":1007,"text":"","rect":[480,41,784,571]' "ListView2 placed by its align rule"

# The selected row of the unfocused ListView1 (row 5) is painted aqua.
screen=$(grep -o '"row":5,"rect":\[[^]]*\],"screen":\[[^]]*\]' "$out" | sed 's/.*"screen":\[\([^]]*\)\]/\1/')
if [ -n "$screen" ] && [ -f "$shot" ]; then
    IFS=, read -r left top right bottom <<< "$screen"
    x=$((left + 2)); y=$(((top + bottom) / 2))
    pixel=$(convert "$shot" -format "%[pixel:p{$x,$y}]" info: 2>/dev/null)
    case $pixel in
        cyan|aqua|'srgb(0,255,255)') echo "aqua row at $x,$y: $pixel" ;;
        *) fail "pixel at $x,$y of the unfocused selected row is '$pixel', not aqua" ;;
    esac
else
    fail "no row rectangle or screenshot for the aqua check"
fi

drive close > /dev/null || fail "driver could not close the demo"
wait "$demo_pid"
demo_rc=$?
[ $demo_rc -eq 0 ] || fail "widget_demo exited $demo_rc"

echo "screenshot: $shot"
if [ $failures -ne 0 ]; then
    echo "gui_smoke: $failures failure(s)"
    exit 1
fi
echo "gui_smoke: all checks passed"
