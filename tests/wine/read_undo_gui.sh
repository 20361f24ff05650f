#!/usr/bin/env bash
# Read and Initialise as undoable steps, in the real program under Wine, by
# real key presses (driver.exe press: goes through the system's input queue).
# Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64 build
# (default build-win64) and gen_sample of the native build (default build/, or
# $NATIVE_BUILD). Checks:
#   a. three keys bound by double-click and not saved; Alt+R reads the files
#      again and the three show what the files say; Ctrl+Z brings all three
#      bindings back, and Alt+S saves them;
#   b. Alt+I and Yes to the question: the key file is written with every key at
#      its default; Ctrl+Z brings the three bindings back again, and Ctrl+Y
#      takes them away as Initialise did.
#
#   tests/wine/read_undo_gui.sh [BUILD_DIR]
set -uo pipefail

name=read_undo_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"

base=$build/e2e-read-undo
work=$base/program
out=$base/driver.out
title='kelbFMkey キー設定'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base"
sample_folder "$work"
: > "$out"
last=$base/driver.last
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)

# The sample's keys Backspace, Tab and Esc (slots 008, 009, 027) run their own
# slot's command by default; each is bound to command 083 below.
keys="008 009 027"
# cells CODE: the wait commands for every key of $keys showing CODE (its own slot code for "default").
cells() {
    local k
    for k in $keys; do
        if [ "$1" = default ]; then echo "waitcell:ListView1:@$k:2:$k"; else echo "waitcell:ListView1:@$k:2:$1"; fi
    done
}

start_program "$work/kelbFMkey.exe" "$base/program.stdout"
drive wait:ListView3 > /dev/null || fail "the main window did not come up"
# Saved first: Read reads back a key file.
drive click:ButtonSave 'answer:yes:ファイルを保存しますか？' 'answer:ok:ファイルを保存しました' > /dev/null ||
    fail "the first save"

bind_three() {
    local k
    for k in $keys; do
        drive choose:ComboBox1:0 showrow:ListView1:@$k clickrow:ListView1:@$k choose:ComboBox2:0 \
              showrow:ListView2:@083 dblclickrow:ListView2:@083 waitcell:ListView1:@$k:2:083 > /dev/null ||
            fail "binding 083 to slot $k"
    done
}

# ---- a. Read
bind_three
drive press:alt+R $(cells default) > /dev/null &&
    pass "Alt+R read the files again: the three keys show their saved commands" || fail "Alt+R did not read the files"
drive press:ctrl+Z $(cells 083) window > /dev/null &&
    pass "Ctrl+Z after Read brings the three bindings back" || fail "Ctrl+Z after Read"
# Alt+S saves them: the key file's lines of the three slots (line n+1 for slot n) begin with 083.
drive press:alt+S 'answer:yes:ファイルを保存しますか？' 'answer:ok:ファイルを保存しました' > /dev/null || fail "Alt+S"
saved=$(for k in $keys; do sed -n "$((10#$k + 1))p" "$work/kelbFM.key" | head -c 3; echo; done | sort -u)
[ "$saved" = 083 ] && pass "Alt+S saves the three bindings Ctrl+Z brought back" ||
    fail "the key file after Alt+S: codes $(echo $saved)"

# ---- b. Initialise
drive press:alt+I 'answer:yes:初期化してファイルを保存しますか？' 'answer:ok:初期化したファイルを保存' $(cells default) \
      > /dev/null && pass "Alt+I, Yes: the key file is initialised and the three keys show their defaults" ||
    fail "Alt+I did not initialise"
drive press:ctrl+Z $(cells 083) > /dev/null &&
    pass "Ctrl+Z after Initialise brings the three bindings back" || fail "Ctrl+Z after Initialise"
drive press:ctrl+Y $(cells default) > /dev/null &&
    pass "Ctrl+Y takes them away again, as Initialise did" || fail "Ctrl+Y after the undone Initialise"

# The sample's definition lines longer than 103 bytes make closing ask after a read.
drive press:ESC 'answer:yes:変更されていますが終了しますか？' waitexit:15000 > /dev/null || fail "closing the program"
end_program
[ "$prog_rc" = 0 ] || fail "exit status $prog_rc"

echo "read_undo_gui: $(( $(date +%s) - t0 )) s; driver output in $out"
finish
