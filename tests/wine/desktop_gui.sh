#!/usr/bin/env bash
# The real program under Wine in what a desktop does to it besides clicks:
# the end of the session, keys pressed with modifiers, a dropped-down list, and
# a second start. Builds nothing: takes kelbFMkey.exe and driver.exe of an
# x86_64 build (default build-win64) and gen_sample of the native build
# (default build/, or $NATIVE_BUILD). Keys go through the system's input queue
# (driver.exe press:), so the program sees the modifiers held as with a keyboard.
# The sample's long definition line makes every close ask whether to leave
# without saving. Checks:
#   a. log-off: the session's end asks that question; No keeps the program and
#      refuses the end, Yes and the end of the session end it with no second question;
#   b. a dropped-down list takes Esc and Enter (closing the list), the form
#      sees neither, so the question never comes; with the list up Esc asks;
#   c. Esc with Shift, Ctrl or Alt leaves the main window, the key-map list
#      window and the help window open; plain Esc closes each;
#   d. a key file another program holds: the key-map list window reports the
#      read error as an error (an error box), then opens empty;
#   e. a second start in the same folder, also by another path to it, brings
#      the running window to the front and ends.
#
#   tests/wine/desktop_gui.sh [BUILD_DIR]
set -uo pipefail

name=desktop_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"

base=$build/e2e-desktop
work=$base/program
link=$base/same-folder         # a symbolic link to the program folder: another path, the same folder
out=$base/driver.out
title='kelbFMkey キー設定'
question='変更されていますが終了しますか？'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base"
sample_folder "$work"
cp "$work/kelbFM.ke_" "$work/kelbFM.key"   # the key-map list window opens over a key file
ln -s "$work" "$link"
: > "$out"
last=$base/driver.last
# A new run of the program for each part, so that what one part leaves
# behind (an open question) cannot spoil the next.
fresh() {
    if [ -n "$prog_pid" ]; then
        stop_started "$prog_pid"
        wait "$prog_pid" 2>/dev/null
    fi
    start_program "$work/kelbFMkey.exe" "$base/program.stdout"
    drive wait:ListView3 > /dev/null || fail "the main window did not come up"
}
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"; rm -f "$link"' EXIT
t0=$(date +%s)

# ---- a. log-off
fresh
drive queryend "answer:no:$question" queryresult stays:1000 ||
    fail "log-off: no question, or the program ended after No"
has '"queryendsession":0' && pass "log-off: the question comes; No keeps the program and refuses the end" ||
    fail "log-off: No did not refuse the end of the session"
drive queryend "answer:yes:$question" queryresult endsession:1 nobox:3000 waitexit:15000 ||
    fail "log-off: Yes, then the end of the session"
has '"queryendsession":1' || fail "log-off: Yes did not let the session end"
has '"ended":true' && has '"exit":0' && pass "log-off: Yes lets the session end; the program ends with no second question" ||
    fail "log-off: the program did not end quietly at the end of the session"
end_program

# ---- b. a dropped-down list takes Esc and Enter
fresh
# Alt+K is the access key of the label before ComboBox1.
drive press:alt+K waitfocus:ComboBox1 \
      press:F4 dropped:ComboBox1:1 press:ESC dropped:ComboBox1:0 nobox:1000 press:RETURN nobox:1000 \
      press:alt+DOWN dropped:ComboBox1:1 press:RETURN dropped:ComboBox1:0 nobox:1000 stays:200 &&
    pass "a dropped-down list: Esc and Enter close the list, the window stays, no question" ||
    fail "a dropped-down list: Esc or Enter reached the form"
drive press:F4 dropped:ComboBox1:1 press:ESC dropped:ComboBox1:0 press:ESC "answer:no:$question" stays:500 &&
    pass "the list up, Esc asks again" || fail "Esc after the list went up"

# ---- c. Esc with a modifier, in the three windows
fresh
for mods in shift ctrl alt; do
    drive "press:$mods+ESC" nobox:500 stays:200 || fail "$mods+Esc in the main window"
done
drive click:ButtonShowAll "use:一覧表示" wait:ListBox1 press:shift+ESC press:ctrl+ESC press:alt+ESC stays:500 \
      press:ESC waitgone && pass "key-map list window: Esc with Shift, Ctrl, Alt leaves it open; Esc closes it" ||
    fail "Esc in the key-map list window"
drive menukeys:hc "use:ヘルプ表示" wait:Memo1 press:shift+ESC press:ctrl+ESC press:alt+ESC stays:500 \
      press:ESC waitgone && pass "help window: Esc with Shift, Ctrl, Alt leaves it open; Esc closes it" ||
    fail "Esc in the help window"
drive stays:200 && pass "main window: Esc with Shift, Ctrl, Alt leaves it open" || fail "the main window went away"

# ---- d. a key file that cannot be read (another program holds it): the
# key-map list window reports it as an error, then opens empty
fresh
drive "lock:$(winpath "$work")\\kelbFM.key" click:ButtonShowAll "answer:ok:Error : " "use:一覧表示" items:ListBox1 \
      press:ESC waitgone || fail "the key-map list window over a locked key file"
has '"icon":true' && has '"listbox":"ListBox1","count":0' &&
    pass "a key file that cannot be read: an error message (with its icon), then an empty window" ||
    fail "the read error of the key-map list window is not the error report"

# ---- e. a second start in the same folder
fresh
for path in "$work" "$link"; do
    "$wine_env" run-gui "$path/kelbFMkey.exe" >> "$base/second.stdout" 2>&1 &
    second=$!
    waited=0
    while kill -0 "$second" 2>/dev/null && [ $waited -lt 150 ]; do sleep 0.1; waited=$((waited + 1)); done
    if kill -0 "$second" 2>/dev/null; then
        fail "a second start from $path did not end"
        stop_started "$second"
        wait "$second"
        continue
    fi
    wait "$second"
    drive "toplevels:$title" foreground
    # The title may end with " *" (the sample's long definition lines make closing ask).
    n=$(grep -c "\"toplevel\":\"$title\( \*\)\?\".*\"visible\":true" "$last")
    [ "$n" = 1 ] && has '"foreground":true' &&
        pass "a second start from $path ended and brought the running window to the front" ||
        fail "a second start from $path: $n visible main windows, foreground: $(grep -o '"foreground":[a-z]*' "$last")"
done

drive press:ESC "answer:yes:$question" nobox:3000 waitexit:15000 || fail "closing the program"
end_program

echo "desktop_gui: $(( $(date +%s) - t0 )) s; driver output in $out"
finish
