#!/usr/bin/env bash
# The Edit menu of the real program under Wine, with real keys and a real
# mouse (driver.exe press: and rclickrow: go through the system's input
# queue). Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64
# build (default build-win64) and gen_sample of the native build (default
# build/, or $NATIVE_BUILD). Checks:
#   a. Alt+E opens the Edit menu, K chooses Find key by pressing it; in the
#      prompt Ctrl+S selects slot 595 in the Ctrl+Key category and closes it;
#   b. in the prompt Tab, Esc and Enter are keys to look up like any other
#      (slots 009, 027, 013), and the main window stays; a key the definition
#      file does not catalogue (F13) leaves the prompt open with its line, and
#      the prompt's Cancel leaves it;
#   c. the key list's popup menu by a right-click on a row (Unbind) and by the
#      context-menu keys Shift+F10 and Apps (the two prompts; a command found
#      by typing and chosen with Enter);
#   d. the title ends with " *" after a binding by double-click and loses it
#      after Ctrl+Z, which also gives the key its command back.
# Pictures of the Edit menu open and of a marked row go to
# BUILD_DIR/e2e-screenshots (copy them to docs/ for the README).
#
#   tests/wine/edit_menu_gui.sh [BUILD_DIR]
set -uo pipefail

name=edit_menu_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"

base=$build/e2e-edit
work=$base/program
shots=$build/e2e-screenshots
out=$base/driver.out
title='kelbFMkey キー設定'
find_key='キーを押して検索'
find_command='コマンドを検索'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base" "$shots"
sample_folder "$work"
: > "$out"
last=$base/driver.last
# The row index of the key row with slot code CODE, from a driver run with rowrect:ListView1:@CODE.
row_of() { grep -o '"list":"ListView1","row":[0-9]*' "$last" | grep -o '[0-9]*$'; }
# Whether the last driver run saw ListView1 with row N selected.
selected_is() { grep -q "\"list\":\"ListView1\",\"count\":[0-9]*,\"selected\":$1," "$last"; }
# The main window's title as the last `window` command printed it.
title_now() { grep -o '{"window":"[^"]*"' "$last" | tail -1 | sed 's/{"window":"//; s/"$//'; }

# The X window of our program's main window (Wine marks its X windows with
# the Unix process id, the child of the `timeout` that runs it); its title
# begins with the plain title, the marks after it.
xwindow() {
    local upid
    upid=$(children_of "$(children_of "$prog_pid" | head -1)" | head -1)
    [ -n "$upid" ] && xdotool search --all --pid "$upid" --onlyvisible --name "^kelbFMkey " 2>/dev/null | head -1
}
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)

start_program "$work/kelbFMkey.exe" "$base/program.stdout"
drive wait:ListView3 > /dev/null || fail "the main window did not come up"
# The sample's long definition lines make the check before closing ask from
# the start, and the title says so; a save writes them and both agree again.
drive window > /dev/null
[[ "$(title_now)" == *' *' ]] && pass "at start the title's mark says closing would ask (the sample's long lines)" ||
    fail "no mark at start: $(title_now)"
drive click:ButtonSave 'answer:yes:ファイルを保存しますか？' 'answer:ok:ファイルを保存しました' nobox:1500 window > /dev/null ||
    fail "the save after start"
[ "$(title_now)" = "$title" ] && pass "after a save the title has no mark" || fail "title after the save: $(title_now)"

# ---- a. the menu by keyboard, the prompt with a real key press
drive press:alt+E sleep:500 window || fail "Alt+E"
# The screen while the menu is down: the main window and the menu below its bar.
IFS=, read -r fl ft fr fb <<< "$(grep -o '"frame":\[[-0-9,]*\]' "$last" | tail -1 | tr -d '"frame:[]')"
"$wine_env" screenshot "$base/menu-screen.png" &&
    convert "$base/menu-screen.png" -crop "$((fr - fl))x$((fb - ft))+$fl+$ft" +repage "$shots/edit-menu.png" ||
    fail "no picture of the Edit menu"
drive press:K "use:$find_key" wait:ButtonCancel press:ctrl+S waitgone ||
    fail "Edit menu by keyboard: K did not open the prompt, or Ctrl+S did not close it"
drive text:ComboBox1 rowrect:ListView1:@595 list:ListView1:0 || fail "the main window after the prompt"
if has '{"control":"ComboBox1","text":"Ctrl+Key"}' && selected_is "$(row_of)"; then
    pass "Alt+E, K: the prompt took Ctrl+S and selected slot 595 in Ctrl+Key"
else
    fail "Ctrl+S in the prompt did not select slot 595 (ComboBox1, selection: $(grep -o '"selected":[0-9-]*' "$last" | head -1))"
fi

# ---- b. Tab, Esc and Enter are keys to find; an uncatalogued key and Cancel
for case in TAB:009:Key ESC:027:Key RETURN:013:Key; do
    IFS=: read -r key slot category <<< "$case"
    drive press:ctrl+K "use:$find_key" wait:ButtonCancel "press:$key" waitgone ||
        fail "$key in the prompt did not close it"
    drive nobox:500 stays:200 text:ComboBox1 "rowrect:ListView1:@$slot" list:ListView1:0 ||
        fail "after $key in the prompt: a question, or the main window went"
    has "{\"control\":\"ComboBox1\",\"text\":\"$category\"}" && selected_is "$(row_of)" &&
        pass "$key in the prompt selects slot $slot; the main window stays" ||
        fail "$key in the prompt did not select slot $slot"
done
# F13 (virtual key 124): no line of the sample's definition file.
drive press:ctrl+K "use:$find_key" wait:ButtonCancel press:124 stays:300 \
      "waittext:LabelResult:このキー (仮想キー 124) は定義ファイルにありません" click:ButtonCancel waitgone &&
    pass "F13: the prompt stays open and says the file has no such key; Cancel leaves it" ||
    fail "an uncatalogued key or the prompt's Cancel"

# ---- c. the popup menu: right-click, Shift+F10, Apps
drive choose:ComboBox1:2 showrow:ListView1:@595 rclickrow:ListView1:@595 press:N \
      waitcell:ListView1:@595:2:000 window &&
    pass "right-click on the row of slot 595, N: Unbind from the popup menu" ||
    fail "the popup menu by right-click"
[[ "$(title_now)" == *' *' ]] || fail "the title has no mark after Unbind: $(title_now)"
drive press:ctrl+Z waitcell:ListView1:@595:2:595 window || fail "Ctrl+Z after Unbind"
[ "$(title_now)" = "$title" ] && pass "Ctrl+Z takes Unbind back and the title its mark" ||
    fail "title after Ctrl+Z: $(title_now)"
drive clickrow:ListView1:@595 press:shift+121 press:K "use:$find_key" wait:ButtonCancel click:ButtonCancel waitgone &&
    pass "Shift+F10 opens the popup menu on the key list (K: the find-key prompt, left by Cancel)" ||
    fail "the popup menu by Shift+F10"
drive clickrow:ListView1:@595 press:93 press:F "use:$find_command" wait:Edit1 "chars:Edit1:ｺﾋﾟｰ" \
      waitcell:ListView1:0:1:ファイルのコピー press:RETURN waitgone &&
    pass "Apps opens the popup menu (F: the find-command prompt; typed text, Enter chooses)" ||
    fail "the popup menu by the Apps key, or the find-command prompt"
drive text:ComboBox2 focus list:ListView2:0 || fail "the main window after the find-command prompt"
has '{"control":"ComboBox2","text":"Cmd Key"}' && has '{"focus":"ListView2"' &&
    grep -q '"list":"ListView2".*"selected":[0-9]' "$last" &&
    pass "the chosen command's group is shown and the command list has the focus" ||
    fail "the chosen command is not selected in the command list"

# ---- d. the title's mark after a binding, Ctrl+Z
drive showrow:ListView1:@595 clickrow:ListView1:@595 choose:ComboBox2:0 showrow:ListView2:@083 \
      dblclickrow:ListView2:@083 waitcell:ListView1:@595:2:083 window || fail "binding 083 to slot 595"
[[ "$(title_now)" == *' *' ]] && pass "after a binding the title ends with \" *\": $(title_now)" ||
    fail "no mark in the title after a binding: $(title_now)"
sleep 0.5   # let the last paint finish
id=$(xwindow)
[ -n "$id" ] && import -window "$id" -frame "$shots/marked-row.png" 2>/dev/null || fail "no picture of the marked row"
drive clickrow:ListView1:@595 press:ctrl+Z waitcell:ListView1:@595:2:595 window || fail "Ctrl+Z after the binding"
[ "$(title_now)" = "$title" ] && pass "Ctrl+Z: the key has its command back and the title no mark" ||
    fail "title after Ctrl+Z: $(title_now)"

# Saved, and every change taken back: closing asks nothing, as the title without its mark said.
drive press:ESC nobox:3000 waitexit:15000 && pass "closing asks nothing when the title has no mark" ||
    fail "closing the program"
end_program
[ "$prog_rc" = 0 ] && pass "closed, exit status 0" || fail "exit status $prog_rc"

echo "edit_menu_gui: $(( $(date +%s) - t0 )) s; driver output in $out; pictures in $shots"
finish
