#!/usr/bin/env bash
# The keyboard map window of the real program under Wine, with real keys and
# a real mouse (driver.exe press: and clickkey: go through the system's input
# queue). Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64
# build (default build-win64), gen_sample and kelbfmkey-cli of the native
# build (default build/, or $NATIVE_BUILD; the script asks the latter where
# each key is drawn). Checks:
#   a. Alt+W, K opens the window; Esc closes it; Ctrl+B opens it again and a
#      second Ctrl+B in the main window brings that one window to the front;
#   b. a binding made in the main window (double-click on the command list)
#      shows at once on its key (the fill of an unsaved key);
#   c. a real double-click on a key binds the command selected in the main
#      window; the right arrow moves to the next key and Enter binds there;
#   d. Tab reaches the layer buttons, and the access key 2 shows Shift+Key in
#      both windows;
#   e. F9 pressed in the keyboard window makes F9 current (Enter binds it),
#      and Ctrl+Z typed there takes that binding back.
#   f. at its default size the status line gives the current key's binding.
# Pictures of the window on each layer, at the prefix's DPI (LogPixels of
# WINE_ENV_PREFIX, 96 unless set), go to BUILD_DIR/e2e-screenshots as
# keyboard-key-DPI.png, keyboard-shift-DPI.png, keyboard-ctrl-DPI.png at the
# size it opens at, and keyboard-default-DPI.png at its default size (the
# pictures in docs/ are of runs with LogPixels 96 and 144; the checks pass at both).
#
#   tests/wine/keyboard_gui.sh [BUILD_DIR]
set -uo pipefail

name=keyboard_gui
source "$(dirname "$0")/lib.sh"
cli=$native/kelbfmkey-cli
need "$driver" "$gen" "$cli"

base=$build/e2e-keyboard
work=$base/program
shots=$build/e2e-screenshots
out=$base/driver.out
main_title='kelbFMkey キー設定'
keyboard_title='キーボード表示'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base" "$shots"
sample_folder "$work"
: > "$out"
last=$base/driver.last

# Where each key of the sample's layers is drawn, from kelbfmkey-cli on a
# folder of the same sample (the program's own folder stays untouched).
"$gen" "$base/cli" > /dev/null || exit 2
printf '%s\n' '["start"]' '["show_keyboard"]' '["observe", "keyboard"]' \
    '["keyboard_layer", "Shift+Key"]' '["observe", "keyboard"]' |
    "$cli" --dir "$base/cli" --script - > "$base/keyboard.json" || { echo "$name: kelbfmkey-cli failed" >&2; exit 2; }
grid=$(grep -o '"grid": \[[0-9, ]*\]' "$base/keyboard.json" | head -1 | grep -o '[0-9]*' | paste -sd:)
# key SLOT: GW:GH:X:Y:W:H of the key's first place, for clickkey: and keycolor:.
key() {
    local place
    place=$(grep -o "{\"slot\": \"$1\"[^}]*}" "$base/keyboard.json" | head -1 | grep -o '"place": \[[0-9, ]*\]' |
        grep -o '[0-9]\+' | paste -sd:)
    [ -n "$place" ] || { echo "$name: no place for slot $1" >&2; exit 2; }
    printf '%s:%s' "$grid" "$place"
}
[ -n "$grid" ] || { echo "$name: no grid in the keyboard observation" >&2; exit 2; }

on_main() { title=$main_title; drive "$@"; }
on_keyboard() { title=$main_title; drive "use:$keyboard_title" "$@"; }
title=$main_title
# keycolor SLOT: the colour (RRGGBB) the key's fill shows on the screen now.
keycolor() {
    on_keyboard "keypoint:Keyboard:$(key "$1")" > /dev/null || { echo "no point for slot $1"; return; }
    local xy
    xy=$(grep -o '"keypoint":\[[0-9]*,[0-9]*\]' "$last" | tail -1 | grep -o '[0-9]\+' | paste -sd' ')
    xdotool mousemove 0 0 2>/dev/null && sleep 0.3   # no tooltip over the key
    "$wine_env" screenshot "$base/screen.png" > /dev/null || { echo "no screenshot"; return; }
    set -- $xy
    convert "$base/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'
}
unsaved_fill=FFB8B8   # StyleOf(KeyState::Unsaved).Fill
default_fill=E4ECF7   # StyleOf(KeyState::Default).Fill

trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)
start_program "$work/kelbFMkey.exe" "$base/program.stdout"
on_main wait:ListView3 > /dev/null || fail "the main window did not come up"

# ---- a. View menu by keyboard, Esc, Ctrl+B twice
on_main press:alt+W press:K "use:$keyboard_title" wait:Keyboard window &&
    pass "Alt+W, K opens the keyboard window" || fail "Alt+W, K did not open the keyboard window"
on_keyboard press:ESC waitgone && pass "Esc closes it" || fail "Esc in the keyboard window"
on_main press:ctrl+B "use:$keyboard_title" wait:Keyboard && pass "Ctrl+B opens it" || fail "Ctrl+B"
# press: brings the main window to the front first; Ctrl+B there brings the keyboard window forward.
on_main press:ctrl+B sleep:300 "toplevels:$keyboard_title" || fail "a second Ctrl+B"
[ "$(grep -c '"toplevel"' "$last")" = 1 ] && pass "a second Ctrl+B leaves one keyboard window" ||
    fail "after a second Ctrl+B: $(grep -c '"toplevel"' "$last") keyboard windows"
on_keyboard foreground && has '"foreground":true' && pass "and brings it to the front" ||
    fail "a second Ctrl+B did not bring the keyboard window to the front"

# ---- b. a binding in the main window shows on its key at once
on_main choose:ComboBox1:0 showrow:ListView1:@065 clickrow:ListView1:@065 choose:ComboBox2:0 \
        showrow:ListView2:@083 dblclickrow:ListView2:@083 waitcell:ListView1:@065:2:083 ||
    fail "binding 083 to slot 065 in the main window"
sleep 0.3
color=$(keycolor 065)
[ "$color" = "$unsaved_fill" ] && pass "the bound key A shows as not saved at once" ||
    fail "key A after the binding: $color, expected $unsaved_fill"
color=$(keycolor 083)
[ "$color" = "$default_fill" ] && pass "key S, not bound, shows its default" || fail "key S: $color, expected $default_fill"

# ---- c. a real double-click on a key binds; Right, then Enter, binds the next
on_main showrow:ListView2:@000 clickrow:ListView2:@000 || fail "choosing command 000"
on_keyboard "clickkey:Keyboard:$(key 087):2" || fail "double-click on key W"
on_main waitcell:ListView1:@087:2:000 && pass "a double-click on key W binds command 000 to it" ||
    fail "the double-click on key W did not bind"
on_main showrow:ListView2:@083 clickrow:ListView2:@083 || fail "choosing command 083"
on_keyboard "clickkey:Keyboard:$(key 087):1" press:RIGHT press:RETURN || fail "Right and Enter on the keyboard"
on_main waitcell:ListView1:@069:2:083 && pass "Right moves from W to E, Enter binds command 083 to E" ||
    fail "Enter after Right did not bind key E"
color=$(keycolor 069)
[ "$color" = "$unsaved_fill" ] && pass "key E shows as not saved" || fail "key E: $color, expected $unsaved_fill"

# ---- e. a real key press goes to its key; Ctrl+Z works in the keyboard window
f9=$(grep -o '{"slot": "120"[^}]*}' "$base/keyboard.json" | head -1 | grep -o '"command": "[^"]*"' | cut -d'"' -f4)
on_main showrow:ListView2:@083 clickrow:ListView2:@083 || fail "choosing command 083"
on_keyboard press:F9 press:RETURN || fail "F9 and Enter in the keyboard window"
on_main waitcell:ListView1:@120:2:083 && pass "F9 pressed in the keyboard window makes F9 current: Enter binds it" ||
    fail "F9 then Enter did not bind key F9"
on_keyboard press:ctrl+Z || fail "Ctrl+Z in the keyboard window"
on_main "waitcell:ListView1:@120:2:$f9" && pass "Ctrl+Z typed in the keyboard window takes the binding back ($f9)" ||
    fail "Ctrl+Z in the keyboard window did not undo"

# ---- d. Tab to the layer buttons, the access key 2
on_keyboard press:TAB focus || fail "Tab in the keyboard window"
grep -q '"focus":"Radio' "$last" && pass "Tab reaches the layer buttons ($(grep -o '"focus":"[A-Za-z]*"' "$last"))" ||
    fail "Tab did not reach the layer buttons: $(grep -o '"focus":"[^"]*"' "$last")"
on_keyboard press:2 sleep:300 || fail "the access key 2"
on_main text:ComboBox1 && has '{"control":"ComboBox1","text":"Shift+Key"}' &&
    pass "2 chooses Shift+Key: the main window's key list follows" || fail "the layer button 2"
on_keyboard press:1 sleep:300 || fail "the access key 1"

# ---- pictures of the three layers at this DPI
dpi=$("$wine_env" wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
    grep -o '0x[0-9a-fA-F]*' | head -1)
dpi=$((${dpi:-96}))
# The X window of the keyboard window (Wine marks its X windows with the Unix
# process id, the child of the `timeout` that runs the program).
xwindow() {
    local upid
    upid=$(children_of "$(children_of "$prog_pid" | head -1)" | head -1)
    [ -n "$upid" ] && xdotool search --all --pid "$upid" --onlyvisible --name "^$keyboard_title\$" 2>/dev/null | head -1
}
on_main press:ctrl+B "use:$keyboard_title" wait:Keyboard > /dev/null || fail "Ctrl+B for the pictures"
xdotool mousemove 0 0 2>/dev/null   # no tooltip over the keys
for layer in 1:key 2:shift 3:ctrl; do
    on_keyboard "press:${layer%%:*}" sleep:500 > /dev/null || fail "layer ${layer#*:}"
    id=$(xwindow)
    [ -n "$id" ] && import -window "$id" -frame "$shots/keyboard-${layer#*:}-$dpi.png" 2>/dev/null &&
        pass "picture of the ${layer#*:} layer at $dpi DPI" || fail "no picture of the ${layer#*:} layer"
done

# The window at its default size (1000 x 420 design pixels), as the README shows it; its status line
# gives the current key's binding.
on_keyboard press:1 "clientsize:1000:420" sleep:500 > /dev/null || fail "the window at its default size"
id=$(xwindow)
[ -n "$id" ] && import -window "$id" -frame "$shots/keyboard-default-$dpi.png" 2>/dev/null &&
    pass "picture at the default size at $dpi DPI" || fail "no picture at the default size"
on_keyboard text:LabelStatus > /dev/null && grep -q 'コマンド: [0-9][0-9][0-9] ' "$last" &&
    grep -q '状態: ' "$last" && pass "the status line gives the current key's binding" ||
    fail "the status line: $(grep -o '"text":"[^"]*"' "$last")"

on_keyboard press:ESC waitgone > /dev/null || fail "closing the keyboard window"
# The sample's long definition lines make every close ask.
on_main press:ESC "answer:yes:変更されていますが終了しますか？" nobox:3000 waitexit:15000 || fail "closing the program"
end_program
[ "$prog_rc" = 0 ] && pass "closed, exit status 0" || fail "exit status $prog_rc"
grep -q '^\[KeyboardWindow\]' "$work/kelbFMkey.ini" && pass "the window's place is in the settings file" ||
    fail "no [KeyboardWindow] section in kelbFMkey.ini"

echo "keyboard_gui: $(( $(date +%s) - t0 )) s; driver output in $out; pictures in $shots"
finish
