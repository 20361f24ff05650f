#!/usr/bin/env bash
# The File menu's key-list export in the real program under Wine, by
# keyboard alone. Builds nothing: takes kelbFMkey.exe and driver.exe of an
# x86_64 build (default build-win64) and gen_sample of the native build
# (default build/, or $NATIVE_BUILD). Checks:
#   a. Alt+F, X opens the system's save dialog titled after the item; a path
#      typed with .csv and Enter writes CSV there (byte-order mark, CR LF) and
#      the program says so;
#   b. a name typed without an extension gets the chosen file type's (HTML,
#      the first) and the page is written;
#   c. Esc in the dialog cancels: nothing written, no message;
#   d. a binding not saved yet is marked so in the export (JSON).
# A picture of the dialog goes to BUILD_DIR/e2e-screenshots.
#
#   tests/wine/export_gui.sh [BUILD_DIR]
set -uo pipefail

name=export_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"

base=$build/e2e-export
work=$base/program
outdir=$base/out
shots=$build/e2e-screenshots
out=$base/driver.out
title='kelbFMkey キー設定'
dialog='一覧を書き出す'
question='変更されていますが終了しますか？'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base" "$outdir" "$shots"
sample_folder "$work"
: > "$out"
last=$base/driver.last
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)

start_program "$work/kelbFMkey.exe" "$base/program.stdout"
drive wait:ListView3 > /dev/null || fail "the main window did not come up"

# export_by_keys NAME: Alt+F, X, then NAME typed into the dialog and Enter.
export_by_keys() {
    drive press:alt+F sleep:300 press:X "use:$dialog" sleep:500 "typefocus:$1" press:RETURN waitgone
}

# ---- a. Alt+F, X: the dialog; a .csv name writes CSV
drive press:alt+F sleep:300 press:X "use:$dialog" sleep:800 window ||
    fail "Alt+F, X did not open a window titled $dialog"
IFS=, read -r fl ft fr fb <<< "$(grep -o '"frame":\[[-0-9,]*\]' "$last" | tail -1 | tr -d '"frame:[]')"
"$wine_env" screenshot "$base/dialog-screen.png" &&
    convert "$base/dialog-screen.png" -crop "$((fr - fl))x$((fb - ft))+$fl+$ft" +repage "$shots/export-dialog.png" ||
    fail "no picture of the save dialog"
drive "use:$dialog" "typefocus:$(winpath "$outdir/keys.csv")" press:RETURN waitgone ||
    fail "typing a name and Enter did not close the dialog"
drive "answer:ok:一覧を書き出しました" || fail "no message that the list was written"
if [ -f "$outdir/keys.csv" ] && [ "$(head -c 8 "$outdir/keys.csv" | od -An -tx1 | tr -d ' \n')" = efbbbf6c61796572 ] &&
    head -1 "$outdir/keys.csv" | grep -q $'unsaved,state\r$'; then
    pass "Alt+F, X, a .csv name and Enter: CSV with its byte-order mark and CR LF"
else
    fail "keys.csv missing or no CSV: $(head -c 40 "$outdir/keys.csv" 2>/dev/null | od -c | head -2)"
fi

# ---- b. no extension typed: the first file type's, HTML
export_by_keys "$(winpath "$outdir/page")" || fail "the dialog for a name without extension"
drive "answer:ok:一覧を書き出しました" || fail "no message after the HTML export"
[ -f "$outdir/page.html" ] && head -c 15 "$outdir/page.html" | grep -qx '<!DOCTYPE html>' &&
    pass "a name without extension gets .html, the chosen file type's, and the page" ||
    fail "page.html missing or no HTML ($(ls "$outdir"))"

# ---- c. Esc cancels
before=$(ls "$outdir" | wc -l)
drive press:alt+F sleep:300 press:X "use:$dialog" sleep:500 press:ESC waitgone || fail "Esc did not close the dialog"
drive nobox:1000 || fail "a message after Cancel"
[ "$(ls "$outdir" | wc -l)" = "$before" ] && pass "Esc in the dialog: nothing written, no message" ||
    fail "a file was written after Cancel: $(ls "$outdir")"

# ---- d. an unsaved binding (Ctrl+S to 083) is marked in the JSON
drive choose:ComboBox1:2 showrow:ListView1:@595 clickrow:ListView1:@595 choose:ComboBox2:0 showrow:ListView2:@083 \
      dblclickrow:ListView2:@083 waitcell:ListView1:@595:2:083 || fail "binding 083 to slot 595"
export_by_keys "$(winpath "$outdir/bound.json")" || fail "the dialog for bound.json"
drive "answer:ok:一覧を書き出しました" || fail "no message after the JSON export"
grep -q '{"slot": "595", "key": "Ctrl+S", "command": "083", [^}]*"unsaved": true}' "$outdir/bound.json" 2>/dev/null &&
    pass "the JSON marks slot 595, bound to 083 and not saved, unsaved" ||
    fail "bound.json does not mark slot 595 unsaved"

drive press:ESC "answer:no:$question" nobox:1000 || fail "Esc asks before closing with an unsaved change"
drive press:ESC "answer:yes:$question" waitexit:15000 || fail "closing the program"
end_program
[ "$prog_rc" = 0 ] && pass "closed, exit status 0" || fail "exit status $prog_rc"

echo "export_gui: $(( $(date +%s) - t0 )) s; driver output in $out; pictures in $shots"
finish
