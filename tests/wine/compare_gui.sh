#!/usr/bin/env bash
# The compare window in the real program under Wine, by keyboard alone.
# Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64 build
# (default build-win64) and gen_sample of the native build (default build/,
# or $NATIVE_BUILD). The other map is a key file that binds A (065) to 083
# and Ctrl+S (595) to 065. Checks:
#   a. Ctrl+Shift+O opens the system's open dialog titled after the item; a
#      path typed and Enter opens the compare window with the two keys, none
#      checked, the list focused;
#   b. Space checks the first row; Alt+P applies it (the main window's key
#      list shows A bound to 083, the row goes); Ctrl+Z there takes it back
#      and the row returns; Esc closes the window;
#   c. in English, Alt+F, O (Open a key map) opens it with both rows checked;
#      Alt+P applies both as one step, one Ctrl+Z takes both back.
# Pictures of the window in both languages go to BUILD_DIR/e2e-screenshots
# (compare-window.png, compare-window-en.png; copy them to docs/ for the README).
#
#   tests/wine/compare_gui.sh [BUILD_DIR]
set -uo pipefail

name=compare_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"

base=$build/e2e-compare
work=$base/program
shots=$build/e2e-screenshots
out=$base/driver.out
title='kelbFMkey キー設定'
window_ja='キーマップの比較'
window_en='Compare Key Maps'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base" "$shots"
sample_folder "$work"
# The other map: the definition file with the codes of lines 65 and 595 replaced.
python3 - "$work/kelbFM.ke_" "$work/other.key" <<'PY' || exit 2
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
lines[65] = b"083" + lines[65][3:]
lines[595] = b"065" + lines[595][3:]
open(sys.argv[2], "wb").write(b"\r\n".join(lines))
PY
: > "$out"
last=$base/driver.last
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)

# shoot FILE: the current window of the last driver run, cut from a screenshot.
shoot() {
    local fl ft fr fb
    IFS=, read -r fl ft fr fb <<< "$(grep -o '"frame":\[[-0-9,]*\]' "$last" | tail -1 | tr -d '"frame:[]')"
    "$wine_env" screenshot "$base/screen.png" &&
        convert "$base/screen.png" -crop "$((fr - fl))x$((fb - ft))+$fl+$ft" +repage "$shots/$1"
}
# rows: the number of rows of the compare window's list in the last driver run.
rows() { grep -o '"list":"ListViewRows","count":[0-9]*' "$last" | tail -1 | sed 's/.*://'; }

start_program "$work/kelbFMkey.exe" "$base/program.stdout"
drive wait:ListView3 > /dev/null || fail "the main window did not come up"

# ---- a. Ctrl+Shift+O, the open dialog, the window
drive press:ctrl+shift+O "use:キーマップと比較" sleep:800 "typefocus:$(winpath "$work/other.key")" press:RETURN \
      waitgone "use:$window_ja" wait:ListViewRows waitfocus:ListViewRows list:ListViewRows ||
    fail "Ctrl+Shift+O and a typed path did not open the compare window with its list focused"
if [ "$(rows)" = 2 ] && has '"[ ]","Key","065 A"' && has '"[ ]","Ctrl+Key","595 Ctrl+S"'; then
    pass "Ctrl+Shift+O, a path and Enter: the window lists A and Ctrl+S, none checked, the list focused"
else
    fail "the window's rows: $(grep -o '"rows":.*' "$last" | head -c 400)"
fi

# ---- b. Space, Alt+P, Ctrl+Z, Esc
drive "use:$window_ja" press:32 "waitcell:ListViewRows:0:0:[x]" window && pass "Space checks the first row" ||
    fail "Space did not check the first row"
shoot compare-window.png || fail "no picture of the compare window"
drive "use:$window_ja" press:alt+P sleep:300 list:ListViewRows || fail "Alt+P in the compare window"
[ "$(rows)" = 1 ] && pass "Alt+P: the checked row is applied and goes" || fail "rows after Alt+P: $(rows)"
drive waitcell:ListView1:@065:2:083 && pass "the main window shows A bound to 083" ||
    fail "the key list does not show A bound to 083"
drive "use:$window_ja" press:ctrl+Z sleep:300 list:ListViewRows "waitcell:ListViewRows:0:0:[x]" ||
    fail "Ctrl+Z in the compare window"
[ "$(rows)" = 2 ] && drive waitcell:ListView1:@065:2:065 > /dev/null &&
    pass "Ctrl+Z in the compare window takes the apply back; its row returns" ||
    fail "after Ctrl+Z: $(rows) rows"
drive "use:$window_ja" press:ESC waitgone && pass "Esc closes the compare window" || fail "Esc did not close it"

# ---- c. English: Alt+F, O opens it with every appliable row checked
drive press:alt+N sleep:300 press:E sleep:500 || fail "Jpn/Eng > English"
title='kelbFMkey Key Settings'
drive press:alt+F sleep:300 press:O "use:Open a key map" sleep:800 "typefocus:$(winpath "$work/other.key")" \
      press:RETURN waitgone "use:$window_en" wait:ListViewRows "waitcell:ListViewRows:0:0:[x]" \
      "waitcell:ListViewRows:1:0:[x]" "waitcell:ListViewRows:0:7:can be applied" window ||
    fail "Alt+F, O did not open the window in English with both rows checked"
shoot compare-window-en.png || fail "no picture of the compare window in English"
drive "use:$window_en" press:alt+P sleep:300 list:ListViewRows || fail "Alt+P in English"
[ "$(rows)" = 0 ] && drive waitcell:ListView1:@065:2:083 > /dev/null &&
    pass "Alt+P applies both checked rows" || fail "rows after Alt+P: $(rows)"
drive "use:$window_en" press:ctrl+Z sleep:300 list:ListViewRows || fail "Ctrl+Z in English"
[ "$(rows)" = 2 ] && drive waitcell:ListView1:@065:2:065 > /dev/null &&
    pass "one Ctrl+Z takes both keys back" || fail "rows after one Ctrl+Z: $(rows)"
drive "use:$window_en" press:ESC waitgone || fail "Esc in English"

drive press:ESC "answer:yes" waitexit:15000 || fail "closing the program"
end_program
[ "$prog_rc" = 0 ] && pass "closed, exit status 0" || fail "exit status $prog_rc"

echo "compare_gui: $(( $(date +%s) - t0 )) s; driver output in $out; pictures in $shots"
finish
