#!/usr/bin/env bash
# End-to-end test of the real program under Wine, driven from outside by
# driver.exe the way a person uses it. Builds nothing: takes kelbFMkey.exe and
# driver.exe of an x86_64 build (default build-win64) and gen_sample and
# kelbfmkey-cli of the native build (default build/, or $NATIVE_BUILD), makes a
# demo program folder under BUILD_DIR and checks:
#   a. start-up: the key list shows what kelbfmkey-cli shows, in the same
#      order, and the command list the "Cmd Key" group;
#   b. binding Ctrl+S to command 083, saving with the two message boxes
#      answered, closing without a question; the key file written is the one
#      kelbfmkey-cli writes for the same actions and differs from the unchanged
#      image in exactly the line of slot 595;
#   c. a screenshot while the command list has the focus: the selected key row
#      is painted aqua;
#   d. English captions from the shipped language file, the key-map list
#      window and the help window (each closed with Esc), and Alt+W, K opening
#      the keyboard map with no message box on the way.
# Screenshots go to BUILD_DIR/e2e-screenshots (copy them to docs/ to update
# the README's pictures).
#
#   tests/wine/program_gui.sh [BUILD_DIR]
set -uo pipefail

name=program_gui
source "$(dirname "$0")/lib.sh"
cli=$native/kelbfmkey-cli
need "$driver" "$gen" "$cli"

work=$build/e2e-program       # the program folder the exe runs in
expect_dir=$build/e2e-expect  # copies of the same folder for kelbfmkey-cli
shots=$build/e2e-screenshots
out=$build/e2e-program.out    # everything the driver printed
title_ja='kelbFMkey キー設定'
title_en='kelbFMkey Key Settings'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$work" "$expect_dir" "$shots"
mkdir -p "$shots" "$expect_dir"
"$gen" "$work" || exit 2
cp -r "$root/dist/." "$work/"
for copy in observe bind unchanged; do cp -r "$work" "$expect_dir/$copy"; done
cp "$exe" "$work/"
: > "$out"

# The folder as Windows sees it (Wine's drive Z: is the Unix root): the driver
# acts only on windows of the program in this folder, whatever else runs.
program=$(winpath "$work")'\kelbFMkey.exe'

# drive TITLE COMMAND...: one driver run; its output is appended to $out and kept in $last.
last=$build/e2e-program.last
drive() {
    local t=$1; shift
    run_driver "$program" "$t" "$@"
    local rc=$?
    cat "$last" >> "$out"
    return $rc
}

trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT

# The rows of a list view as the driver prints it, one row per line, without
# the empty spacer column the views end with.
driver_rows() {   # driver_rows LISTNAME < driver output
    grep -F "{\"list\":\"$1\"" | sed 's/.*"rows":\[//; s/\]}$//; s/,""\]/]/g; s/\],\[/]\n[/g'
}
# The same from kelbfmkey-cli's observation of lv1 or lv2.
cli_rows() {   # cli_rows lv1|lv2 < cli output
    grep -F "\"$1\": {" | sed "s/.*\"$1\": {\"combo\": \"[^\"]*\", \"rows\": \[//; s/\], \"selected\": [0-9a-z]*}.*//" |
        sed 's/", "/","/g; s/\], \[/]\n[/g'
}

# Pixel colour of a screenshot near the top left of a screen rectangle
# "l,t,r,b": the row's fill above its texts and clear of the bars that mark a
# changed key (they leave the row's top and bottom two pixels).
pixel_in() {   # pixel_in FILE l,t,r,b
    local left top right bottom
    IFS=, read -r left top right bottom <<< "$2"
    convert "$1" -format "%[pixel:p{$((left + 2)),$((top + 1))}]" info: 2>/dev/null
}
is_aqua() { case $1 in cyan|aqua|'srgb(0,255,255)') return 0 ;; *) return 1 ;; esac; }

# The X window of our program's window whose title begins with TITLE (the
# main window's marks follow it): Wine marks its X windows with the Unix
# process id, the child of the `timeout` that runs the program.
xwindow() {   # xwindow TITLE
    local upid
    upid=$(children_of "$(children_of "$prog_pid" | head -1)" | head -1)
    [ -n "$upid" ] && xdotool search --all --pid "$upid" --onlyvisible --name "^$1" 2>/dev/null | head -1
}
# A picture of one window with its frame, as on the screen.
window_shot() {   # window_shot TITLE OUT.png
    local id
    id=$(xwindow "$1")
    [ -n "$id" ] && import -window "$id" -frame "$2" 2>/dev/null
}

t0=$(date +%s)

# ---- a. start-up
start_program "$work/kelbFMkey.exe" "$build/e2e-program.stdout"
drive "$title_ja" wait:ListView3 window focus text:ComboBox1 text:ComboBox2 list:ListView1 list:ListView2 ||
    fail "the window did not come up"
cp "$last" "$build/e2e-startup.out"
# The design client size, in a window no smaller than its minimum (800 x 630 with the frame).
IFS=, read -r cw ch <<< "$(grep -o '"client":\[[0-9,]*\]' "$last" | head -1 | tr -d '"client:[]')"
IFS=, read -r fl ft fr fb <<< "$(grep -o '"frame":\[[-0-9,]*\]' "$last" | head -1 | tr -d '"frame:[]')"
# The title may end with " *": the sample's long definition lines make closing ask, and the title says so.
has "{\"window\":\"$title_ja" && [ "${cw:-0}" -ge 784 ] && [ "${ch:-0}" -ge 571 ] &&
    [ $((${fr:-0} - ${fl:-0})) -ge 800 ] && [ $((${fb:-0} - ${ft:-0})) -ge 630 ] ||
    fail "title or size of the main window: client ${cw:-?}x${ch:-?}, frame $((${fr:-0} - ${fl:-0}))x$((${fb:-0} - ${ft:-0}))"
printf '%s\n' '["start"]' '["observe", "lv1", "lv2"]' | "$cli" --dir "$expect_dir/observe" --script - > "$build/e2e-cli-observe.out" ||
    fail "kelbfmkey-cli could not observe the sample"
for view in 1 2; do
    driver_rows "ListView$view" < "$build/e2e-startup.out" > "$build/e2e-lv$view.gui"
    cli_rows "lv$view" < "$build/e2e-cli-observe.out" > "$build/e2e-lv$view.cli"
    if [ -s "$build/e2e-lv$view.cli" ] && cmp -s "$build/e2e-lv$view.gui" "$build/e2e-lv$view.cli"; then
        pass "ListView$view shows the $(wc -l < "$build/e2e-lv$view.cli") rows kelbfmkey-cli sees, in its order"
    else
        fail "ListView$view differs from what kelbfmkey-cli sees"
        diff "$build/e2e-lv$view.cli" "$build/e2e-lv$view.gui" | head -5
    fi
done
grep -qF '{"control":"ComboBox1","text":"Key"}' "$build/e2e-startup.out" || fail "ComboBox1 does not show Key"
grep -qF '{"control":"ComboBox2","text":"Cmd Key"}' "$build/e2e-startup.out" || fail "ComboBox2 does not show Cmd Key"
[ "$(head -1 "$build/e2e-lv2.gui")" = '["000","機能なし"]' ] || fail "the first command is not 000 機能なし"
grep -qF '"columns":["No","キー","No","コマンド",""]' "$build/e2e-startup.out" || fail "Japanese column titles of ListView1"

# ---- b, c. Ctrl+S gets command 083; screenshot while the command list has the focus
drive "$title_ja" choose:ComboBox1:2 text:ComboBox1 showrow:ListView1:@595 clickrow:ListView1:@595 \
      choose:ComboBox2:0 showrow:ListView2:@083 dblclickrow:ListView2:@083 waitcell:ListView1:@595:2:083 \
      waitcell:ListView1:@595:3:並べ替え focus rowrect:ListView1:@595 "list:ListView1:0" window ||
    fail "binding 083 to slot 595 through the window"
has '{"control":"ComboBox1","text":"Ctrl+Key"}' || fail "ComboBox1 did not take Ctrl+Key"
has '{"focus":"ListView2","class":"SysListView32"}' || fail "the command list does not have the focus after the double-click"
row_screen=$(grep -o '"row":[0-9]*,"rect":\[[^]]*\],"screen":\[[^]]*\]' "$last" | sed 's/.*"screen":\[\(.*\)\]/\1/')
row=$(grep -o '"row":[0-9]*,"rect"' "$last" | grep -o '[0-9]*')
has "\"list\":\"ListView1\",\"count\":" && ! has "\"selected\":$row," && fail "the row of slot 595 is not the selected one"
sleep 0.5   # let the last paint finish
"$wine_env" screenshot "$build/e2e-screen-main.png" || fail "no screenshot"
pixel=$(pixel_in "$build/e2e-screen-main.png" "$row_screen")
if is_aqua "$pixel"; then
    pass "the selected key row (slot 595, row $row) is aqua while the command list has the focus"
else
    fail "pixel of the selected key row at [$row_screen] is '$pixel', not aqua"
fi
window_shot "$title_ja" "$shots/main-window.png" || fail "no picture of the main window"

drive "$title_ja" click:ButtonSave 'answer:yes:ファイルを保存しますか？' 'answer:ok:ファイルを保存しました' \
      click:ButtonCancel nobox:15000 waitexit:15000 || fail "save, answer, close"
has '"text":"ファイルを保存しますか？","buttons":["はい(&Y)","いいえ(&N)"]' || fail "the save question and its buttons"
has "\"text\":\"Information : ファイルを保存しました\\u000d\\u000a$(winpath "$work" | sed 's/\\/\\\\/g')\\\\kelbFM.key\"" ||
    fail "the notice names the key file written"
has '"ended":true' || fail "no end of the program seen after Close"
end_program
[ "$prog_rc" = 0 ] && pass "saved, closed without a question, exit status 0" || fail "exit status $prog_rc after Close"

# The same actions through kelbfmkey-cli on a copy of the folder, and the
# image of the sample saved unchanged.
printf '%s\n' '["start"]' '["select_category", "Ctrl+Key"]' '["select_key_slot", 595]' '["select_group", "Cmd Key"]' \
    '["select_command", "083"]' '["bind"]' '["save", "yes"]' '["close", "no"]' |
    "$cli" --dir "$expect_dir/bind" --script - > "$build/e2e-cli-bind.out" || fail "kelbfmkey-cli bind run"
printf '%s\n' '["start"]' '["save", "yes"]' '["close", "no"]' |
    "$cli" --dir "$expect_dir/unchanged" --script - > "$build/e2e-cli-unchanged.out" || fail "kelbfmkey-cli unchanged run"
key=$work/kelbFM.key
if [ -f "$key" ] && cmp -s "$key" "$expect_dir/bind/kelbFM.key"; then
    pass "the key file is byte for byte the one kelbfmkey-cli writes ($(wc -c < "$key") bytes)"
else
    fail "the key file differs from kelbfmkey-cli's"
fi
# Slot 595 is line 596: "083" then bytes 4-103 of the definition line; every
# other line as the unchanged image.
unchanged=$expect_dir/unchanged/kelbFM.key
{
    head -n 595 "$unchanged"
    printf '083%s\r\n' "$(sed -n 596p "$work/kelbFM.ke_" | tr -d '\r' | cut -b 4-103)"
    tail -n +597 "$unchanged"
} > "$build/e2e-expected.key"
if [ "$(wc -l < "$unchanged")" = 768 ] && cmp -s "$key" "$build/e2e-expected.key" && ! cmp -s "$key" "$unchanged"; then
    pass "the key file is the unchanged image with line 596 (slot 595) = 083 + definition bytes 4-103"
else
    fail "the key file is not the unchanged image with slot 595 bound to 083"
    cmp "$key" "$build/e2e-expected.key" | head -2
fi

# ---- d. English, the key-map list window and the help window
printf '[Language]\r\nJapanese=0\r\n' > "$work/kelbFMkey.ini"
start_program "$work/kelbFMkey.exe" "$build/e2e-program.stdout"
drive "$title_en" wait:ListView3 text:ButtonRead text:ButtonSave text:ButtonCancel text:ButtonShowAll text:Label1 \
      "list:ListView2:1" choose:ComboBox1:2 showrow:ListView1:@595 clickrow:ListView1:@595 \
      waitcell:ListView1:@595:2:083 clickrow:ListView2:@000 waitfocus:ListView2 window || fail "English start"
before=$failures
for want in '"text":"&Read"' '"text":"&Save"' '"text":"&Close"' '"text":"Show KE&Y"' '"text":"&Key"' \
            '"columns":["No","Command",""]' "{\"window\":\"$title_en" '{"list":"ListView1","row":'; do
    has "$want" || fail "English start: no $want"
done
[ $failures -eq $before ] && pass "English captions; the saved binding of slot 595 is read back"
sleep 0.5
window_shot "$title_en" "$shots/main-window-en.png" || fail "no picture of the English main window"

# Key-map list window: the key file as saved, the first line selected.
drive "$title_en" click:ButtonShowAll "use:Key Map List" wait:ListBox1 text:Panel1 text:Panel2 items:ListBox1:595 \
      focus || fail "the key-map list window"
has '{"control":"Panel1","text":"Changed place"}' && has '{"control":"Panel2","text":"List"}' ||
    fail "English captions of the key-map list window"
line596=$(sed -n 596p "$key" | tr -d '\r' | iconv -f CP932 -t UTF-8 2>/dev/null)
if [ -n "$line596" ] && has "\"index\":595,\"item\":\"$line596\""; then
    pass "the key-map list window shows the saved line of slot 595"
else
    fail "item 595 of the key-map list is not the saved line '$line596'"
fi
has '{"focus":"ListBox1","class":"ListBox"}' || fail "the key-map list does not have the focus"
sleep 0.5
window_shot 'Key Map List' "$shots/keymap-window.png" || fail "no picture of the key-map list window"
drive "$title_en" "use:Key Map List" items:ListBox1 key:ListBox1:ESC waitgone || fail "Esc in the key-map list window"
count=$(grep -o '"listbox":"ListBox1","count":[0-9]*' "$last" | grep -o '[0-9]*$')
[ "$count" = 768 ] || fail "the key-map list has ${count:-no} lines, not 768"

# Help window, opened from the menu by keyboard (Alt+H, C).
drive "$title_en" menukeys:hc use:Help wait:Memo1 text:Memo1 focus || fail "the help window"
has '{"window":"Help"' || fail "the help window's English title"
has 'kelbFMkey Help (English)' && has 'kelbFMkey ヘルプ（日本語）' || fail "the help text of kelbFMkeyHelp.txt"
# Every line of the help file, joined with CR LF.
breaks=$(grep -F '"control":"Memo1"' "$last" | grep -o '\\u000d\\u000a' | wc -l)
lines=$(wc -l < "$work/kelbFMkeyHelp.txt")
[ "$breaks" -ge $((lines - 1)) ] && [ "$breaks" -le "$lines" ] ||
    fail "the help window shows $breaks line breaks; the help file has $lines lines"
sleep 1   # the help window turns word wrap on from a timer
window_shot Help "$shots/help-window.png" || fail "no picture of the help window"
drive "$title_en" use:Help key:Memo1:ESC waitgone || fail "Esc in the help window"

# Alt+W, K in English opens the View menu's keyboard map: no message box (Alt+V
# is the access key of the button "Save difference", which would ask first).
drive "$title_en" press:alt+W press:K "use:Keyboard Map" wait:Keyboard nobox:1000 &&
    pass "Alt+W, K opens the keyboard map in English, no message box" || fail "Alt+W, K in English"
drive "$title_en" "use:Keyboard Map" press:ESC waitgone || fail "Esc in the keyboard window"

# Nothing changed in this run, but the sample's slot 767 has a definition line
# longer than 103 bytes and no key, so the close check asks (by design, as
# the unit tests state): answer it in English.
drive "$title_en" click:ButtonCancel 'answer:yes:Items is changed. Exit this ?' nobox:15000 waitexit:15000 ||
    fail "closing the English window"
end_program
[ "$prog_rc" = 0 ] || fail "exit status $prog_rc of the English run"

echo "program_gui: $(( $(date +%s) - t0 )) s; driver output in $out; screenshots in $shots"
finish
