#!/usr/bin/env bash
# What a screen reader reads from the real program under Wine, through MSAA
# from another process (driver.exe access, accfocus, watchfocus: the client
# asks each window's OBJID_CLIENT object and walks accChild down from it),
# compared with kelbfmkey-cli's "access" observations of the same sample.
# Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64 build
# (default build-win64), gen_sample and kelbfmkey-cli of the native build
# (default build/, or $NATIVE_BUILD). Checks:
#   a. every control of the main window has a name, in Japanese, without the
#      access-key "&"; roles and names (and the first rows of each list) as
#      kelbfmkey-cli tells them;
#   b. the keyboard window: one child per drawn key, named by key and layer,
#      its value the bound command and its state, as kelbfmkey-cli tells them;
#   c. the accessible focus is on the current key and follows a real arrow key,
#      with a focus event naming the new key;
#   d. a binding made by Enter on a key changes that key's value;
#   e. the same as a. in English after Jpn/Eng, English by keyboard
#      (after f and g);
#   f. View > System colours (Alt+W, O): the keys of three states and the
#      unfocused selected row read from the screen in GetSysColor's colours;
#      turned off, the key's own colour is back at once;
#   g. the keyboard alone, real key presses and no mouse event: a command
#      chosen in the command list (Alt+M, Tab, Down), a key found (Ctrl+K, D),
#      bound in the keyboard window (Ctrl+B, Enter, Esc), the key list
#      exported (Alt+F, X, a name, Enter), the help (Alt+H, C), the key file
#      saved (Alt+S), the key map list (Alt+Y, Tab round its lists) and the find-command prompt (Ctrl+F,
#      Tab) opened and closed with Esc.
# Wine's own accessible objects are not used: every window of the program
# answers with its own (list-view rows included, which Wine's list view does
# not give), so the same names show under Windows.
#
# High-contrast mode itself cannot be turned on under Wine 8 (SPI_SETHIGHCONTRAST
# fails, SPI_GETHIGHCONTRAST always says off): f uses the menu item that does
# the same. Nor can another process change the program's system colours
# (Wine's SetSysColors changes those of its own process, and broadcasts
# WM_SYSCOLORCHANGE): the repaint on that message is tested in the program's
# own process by the Win32 unit tests.
#
#   tests/wine/access_gui.sh [BUILD_DIR]
set -uo pipefail

name=access_gui
source "$(dirname "$0")/lib.sh"
cli=$native/kelbfmkey-cli
need "$driver" "$gen" "$cli"
compare=$root/tests/wine/access_compare.py

base=$build/e2e-access
work=$base/program
out=$base/driver.out
last=$base/driver.last
main_title='kelbFMkey キー設定'
keyboard_title='キーボード表示'
rows=3   # rows of each list compared

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2
rm -rf "$base"
mkdir -p "$base"
sample_folder "$work"
: > "$out"

# What kelbfmkey-cli tells of the same sample in a folder of its own.
"$gen" "$base/cli" > /dev/null || exit 2
cp -r "$root/dist/." "$base/cli/"
printf '%s\n' '["start"]' '["observe", "access"]' '["show_keyboard"]' '["observe", "access_keyboard"]' \
    '["keyboard_click", "065"]' '["select_command", "000"]' '["keyboard_key", "Right"]' '["keyboard_key", "Enter"]' \
    '["observe", "access_keyboard"]' '["keyboard_close"]' '["menu_language", "English"]' '["observe", "access"]' |
    "$cli" --dir "$base/cli" --script - > "$base/cli.json" || { echo "$name: kelbfmkey-cli failed" >&2; exit 2; }
value_of() {   # value_of FILE KEYNAME: the value of that key in the last access tree of FILE
    python3 - "$1" "$2" <<'PY'
import json, sys
tree = None
for line in open(sys.argv[1], encoding="utf-8"):
    o = json.loads(line)
    tree = o.get("access") or (o.get("observations") or {}).get("access_keyboard") or tree
def walk(n):
    if n.get("role") == "push button" and n.get("name") == sys.argv[2]:
        print(n.get("value", ""))
        raise SystemExit
    for c in n.get("children", []):
        walk(c)
walk(tree)
PY
}

on_main() { title=$main_title; drive "$@"; }
on_keyboard() { title=$main_title; drive "use:$keyboard_title" "$@"; }
title=$main_title

trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)
start_program "$work/kelbFMkey.exe" "$base/program.stdout"
on_main wait:ListView3 > /dev/null || fail "the main window did not come up"

# ---- a. the main window in Japanese
on_main "access:$rows" && result=$(python3 "$compare" "$last" "$base/cli.json" 2 controls $rows) &&
    pass "main window, Japanese: $result, named as kelbfmkey-cli names them" ||
    fail "main window, Japanese: ${result:-no tree}"
grep -o '"name": "保存(S)"' "$last" > /dev/null && pass "the Save button reads 保存(S)" || fail "no button named 保存(S)"

# ---- b. the keyboard window: a child per drawn key
on_main press:ctrl+B "use:$keyboard_title" wait:Keyboard > /dev/null || fail "Ctrl+B"
on_keyboard access && result=$(python3 "$compare" "$last" "$base/cli.json" 4 keys) &&
    pass "keyboard window: $result, as kelbfmkey-cli tells them" || fail "keyboard window: ${result:-no tree}"

# ---- c. the focus follows the arrows, with focus events
on_main choose:ComboBox2:0 showrow:ListView2:@000 clickrow:ListView2:@000 > /dev/null || fail "choosing command 000"
on_keyboard press:A waitaccfocus:A && pass "A pressed in the keyboard window: the accessible focus is on key A" ||
    fail "the accessible focus after A: $(grep -o '"accfocus".*' "$last")"
on_keyboard watchfocus press:RIGHT waitaccfocus:S focusevents:1500 &&
    pass "Right: the accessible focus moves to S" || fail "the accessible focus after Right"
grep -q '"focusevent": "S"' "$last" && pass "a focus event names key S" ||
    fail "no focus event naming S: $(grep -o '"focusevent".*' "$last" | tr '\n' ' ')"

# ---- d. Enter binds: the key's value tells the new command and its state
on_keyboard press:RETURN sleep:300 access > /dev/null || fail "Enter on key S"
got=$(value_of "$last" S) want=$(value_of "$base/cli.json" S)
[ -n "$got" ] && [ "$got" = "$want" ] && pass "after Enter, key S reads \"$got\"" ||
    fail "key S after Enter reads \"$got\", kelbfmkey-cli says \"$want\""

# ---- f. system colours: View > System colours (Wine cannot turn high-contrast mode on), then a change of them
# pixel X Y: the colour (RRGGBB) on the screen there now.
pixel() {
    xdotool mousemove 0 0 2>/dev/null && sleep 0.3   # no tooltip
    "$wine_env" screenshot "$base/screen.png" > /dev/null || { echo "no screenshot"; return; }
    convert "$base/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'
}
keycolor() {   # keycolor SLOT: the fill of the key on the screen now
    on_keyboard "keypoint:Keyboard:$(key "$1")" > /dev/null || { echo "no point for slot $1"; return; }
    pixel $(grep -o '"keypoint":\[[0-9]*,[0-9]*\]' "$last" | tail -1 | grep -o '[0-9]\+' | paste -sd' ')
}
rowcolor() {   # rowcolor ROW: the fill at the right end of that ListView1 row (the spacer column, no text)
    on_main "rowrect:ListView1:@$1" > /dev/null || { echo "no row $1"; return; }
    set -- $(grep -o '"screen":\[[-0-9]*,[-0-9]*,[-0-9]*,[-0-9]*\]' "$last" | grep -o '[-0-9]\+')
    pixel $(($3 - 4)) $((($2 + $4) / 2))
}
syscolor() { on_main "syscolor:$1" > /dev/null && grep -o '"rgb": "[0-9A-F]*"' "$last" | cut -d'"' -f4; }
"$gen" "$base/cli-keys" > /dev/null || exit 2
printf '%s\n' '["start"]' '["show_keyboard"]' '["observe", "keyboard"]' |
    "$cli" --dir "$base/cli-keys" --script - > "$base/keyboard.json" || { echo "$name: kelbfmkey-cli failed" >&2; exit 2; }
grid=$(grep -o '"grid": \[[0-9, ]*\]' "$base/keyboard.json" | head -1 | grep -o '[0-9]*' | paste -sd:)
key() {   # key SLOT: GW:GH:X:Y:W:H of the key's first place
    printf '%s:%s' "$grid" "$(grep -o "{\"slot\": \"$1\"[^}]*}" "$base/keyboard.json" | head -1 |
        grep -o '"place": \[[0-9, ]*\]' | grep -o '[0-9]\+' | paste -sd:)"
}
uncatalogued=$(grep -o '{"slot": "[0-9]*"[^}]*"state": "uncatalogued"' "$base/keyboard.json" | head -1 | cut -d'"' -f4)
window=$(syscolor 5) face=$(syscolor 15) highlight=$(syscolor 13)
before=$(keycolor 068)
[ "$before" = E4ECF7 ] && pass "before: the default key D has its own fill" || fail "key D before: $before"
on_main press:alt+W press:O sleep:500 > /dev/null || fail "View > System colours"
on_main clickrow:ListView2:@000 > /dev/null   # the focus leaves the key list; its selected row (S) stays drawn
got="$(keycolor 068) $(keycolor 083) $(keycolor "$uncatalogued") $(rowcolor 083)"
want="$window $window $face $highlight"
[ "$got" = "$want" ] &&
    pass "system colours: keys default, not saved, not defined ($uncatalogued) and the unfocused selected row read $got" ||
    fail "system colours: keys default, not saved, not defined and the selected row read $got, GetSysColor gives $want"
on_main press:alt+W press:O sleep:500 > /dev/null || fail "View > System colours again"
got=$(keycolor 068)
[ "$got" = E4ECF7 ] && pass "turned off: the key's own fill is back" || fail "key D after turning it off: $got"

on_keyboard press:ESC waitgone > /dev/null || fail "closing the keyboard window"

# ---- g. the keyboard alone: real key presses only (no mouse event) through every window
exported=$base/walk-keys.csv
on_main press:alt+M press:TAB waitfocus:ListView2 press:36 press:DOWN sleep:300 > /dev/null ||
    fail "Alt+M, Tab to the command list, Down"
chosen=$(on_main list:ListView2:400 > /dev/null; python3 -c '
import json, sys
o = json.loads(open(sys.argv[1], encoding="utf-8").read().strip().splitlines()[-1])
print(o["rows"][o["selected"]][0] if o["selected"] >= 0 else "")' "$last")
[ -n "$chosen" ] && pass "the command list took the focus and chose command $chosen by keys" ||
    fail "no command chosen by keys"
on_main press:ctrl+K "use:キーを押して検索" wait:ButtonCancel press:D waitgone > /dev/null &&
    pass "Ctrl+K, D: the find-key prompt finds key D and closes" || fail "Ctrl+K, D"
on_main press:ctrl+B "use:$keyboard_title" wait:Keyboard waitaccfocus:D press:RETURN press:ESC waitgone > /dev/null ||
    fail "Ctrl+B, Enter on key D, Esc"
on_main "waitcell:ListView1:@068:2:$chosen" > /dev/null &&
    pass "the keyboard window binds the command chosen by keys ($chosen) to D with Enter, Esc closes it" ||
    fail "key D is not bound to $chosen: $(grep -o '"error".*' "$last")"
on_main press:alt+F sleep:300 press:X "use:一覧を書き出す" sleep:500 "typefocus:$(winpath "$exported")" press:RETURN waitgone \
    answer:ok:一覧を書き出しました > /dev/null && [ -s "$exported" ] &&
    pass "Alt+F, X, a name, Enter: the key list is exported" || fail "the export by keys"
# named TITLE: every control of the window now open named for a screen reader.
named() {
    local result
    on_main "use:$1" access:0 > /dev/null && result=$(python3 "$compare" "$last" named) &&
        pass "$1: $result" || fail "$1: ${result:-no tree}"
}
on_main press:alt+H press:C "use:ヘルプ表示" waitfocus:Memo1 > /dev/null || fail "Alt+H, C"
named ヘルプ表示
on_main "use:ヘルプ表示" press:ESC waitgone > /dev/null &&
    pass "Alt+H, C opens the help with the focus in its text; Esc closes it" || fail "the help window by keys"
# The key map list shows the key file: Save (Alt+S) writes it first; its two questions are answered.
on_main press:alt+S answer:yes answer:ok > /dev/null || fail "Alt+S, the key file saved"
on_main press:alt+Y "use:一覧表示" waitfocus:ListBox1 > /dev/null || fail "Alt+Y"
named 一覧表示
on_main "use:一覧表示" press:TAB waitfocus:ListBox2 press:TAB waitfocus:ListBox1 press:ESC waitgone > /dev/null &&
    pass "Alt+Y opens the key map list; Tab goes round its two lists; Esc closes it" || fail "the key map list by keys"
on_main press:ctrl+F "use:コマンドを検索" waitfocus:Edit1 > /dev/null || fail "Ctrl+F"
named コマンドを検索
on_main "use:コマンドを検索" press:TAB press:TAB press:TAB press:TAB press:ESC waitgone > /dev/null &&
    pass "Ctrl+F opens the find-command prompt; Tab moves through it; Esc closes it" ||
    fail "the find-command prompt by keys"
on_main press:ctrl+K "use:キーを押して検索" wait:ButtonCancel > /dev/null || fail "Ctrl+K"
named キーを押して検索
on_main "use:キーを押して検索" press:alt+F4 waitgone > /dev/null && pass "Alt+F4 closes the find-key prompt" ||
    fail "closing the find-key prompt by keys"

# ---- e. English
on_main press:alt+N press:E > /dev/null || fail "Jpn/Eng, English"
main_title='kelbFMkey Key Settings'
# The lists' rows are slot and command codes in either language, and the rows of
# the assigned-key list differ by now (other commands were chosen): the controls only.
on_main access:0 && result=$(python3 "$compare" "$last" "$base/cli.json" 12 controls 0) &&
    pass "main window, English: $result, named as kelbfmkey-cli names them" ||
    fail "main window, English: ${result:-no tree}"

# Saved in g (which rewrote the sample's long lines): Esc closes without a question.
on_main press:ESC nobox:1000 waitexit:15000 > /dev/null || fail "Esc closes the program without a question"
end_program
[ "$prog_rc" = 0 ] && pass "closed, exit status 0" || fail "exit status $prog_rc"
echo "access_gui: $(( $(date +%s) - t0 )) s; driver output in $out"
finish
