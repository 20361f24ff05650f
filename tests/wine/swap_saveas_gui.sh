#!/usr/bin/env bash
# Swap with a key and Save key map as, in the real program under Wine, by
# keyboard alone (driver.exe press: goes through the system's input queue).
# Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64 build
# (default build-win64), gen_sample and kelbfmkey-cli of the native build
# (default build/, or $NATIVE_BUILD). Checks:
#   a. A selected, Alt+E, W opens the prompt titled after the item; Ctrl+S
#      pressed there swaps the two keys' commands across layers; one Ctrl+Z
#      takes both back, Ctrl+Y brings both again;
#   b. the prompt refuses the same key with a line and waits for another
#      (every key pressed there names a key, Esc too: Cancel leaves it);
#   c. Alt+F, S opens the save dialog; the path typed and Enter write the
#      bytes a save of the same map writes (the command-line tool's save_as
#      after the same swap), the program says so, and the key file and the
#      title's mark stay as they were;
#   d. Esc in the dialog writes nothing.
#
#   tests/wine/swap_saveas_gui.sh [BUILD_DIR]
set -uo pipefail

name=swap_saveas_gui
source "$(dirname "$0")/lib.sh"
cli=$native/kelbfmkey-cli
need "$driver" "$gen" "$cli"

base=$build/e2e-swap
work=$base/program
reference=$base/reference
outdir=$base/out
out=$base/driver.out
title='kelbFMkey キー設定'
swap_prompt='キーを入れ替える'
save_as='名前を付けてキーマップを保存'

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

rm -rf "$base"
mkdir -p "$base" "$outdir"
sample_folder "$work"
"$gen" "$reference" > /dev/null || exit 2
: > "$out"
last=$base/driver.last
title_now() { grep -o '{"window":"[^"]*"' "$last" | tail -1 | sed 's/{"window":"//; s/"$//'; }
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"' EXIT
t0=$(date +%s)

start_program "$work/kelbFMkey.exe" "$base/program.stdout"
drive wait:ListView3 > /dev/null || fail "the main window did not come up"
key_state() { [ -f "$work/kelbFM.key" ] && md5sum < "$work/kelbFM.key" || echo none; }
key_before=$(key_state)

# ---- a. A (slot 065, command 065) and Ctrl+S (slot 595, command 595) exchange their commands
drive choose:ComboBox1:0 showrow:ListView1:@065 clickrow:ListView1:@065 waitcell:ListView1:@065:2:065 ||
    fail "selecting A in the Key layer"
drive press:alt+E sleep:300 press:W "use:$swap_prompt" wait:ButtonCancel press:ctrl+S waitgone ||
    fail "Alt+E, W did not open the swap prompt, or Ctrl+S did not close it"
drive choose:ComboBox1:0 waitcell:ListView1:@065:2:595 choose:ComboBox1:2 waitcell:ListView1:@595:2:065 window &&
    pass "Alt+E, W, Ctrl+S: A runs 595 and Ctrl+S runs 065" || fail "the two keys did not exchange their commands"
[[ "$(title_now)" == *' *' ]] || fail "no mark in the title after the swap: $(title_now)"
drive press:ctrl+Z choose:ComboBox1:2 waitcell:ListView1:@595:2:595 choose:ComboBox1:0 waitcell:ListView1:@065:2:065 &&
    pass "one Ctrl+Z takes both changes back" || fail "Ctrl+Z after the swap"
drive press:ctrl+Y waitcell:ListView1:@065:2:595 choose:ComboBox1:2 waitcell:ListView1:@595:2:065 &&
    pass "Ctrl+Y brings both again" || fail "Ctrl+Y after the undone swap"

# ---- b. the same key again: refused with a line, the prompt waits
drive choose:ComboBox1:0 showrow:ListView1:@065 clickrow:ListView1:@065 \
      press:alt+E sleep:300 press:W "use:$swap_prompt" wait:ButtonCancel press:A stays:300 text:LabelResult ||
    fail "pressing the selected key itself in the swap prompt"
result_line=$(grep -o '"control":"LabelResult","text":"[^"]*"' "$last" | sed 's/.*"text":"//; s/"$//')
[ -n "$result_line" ] && pass "the same key is refused with a line and the prompt stays: $result_line" ||
    fail "no line for the same key"
# Every key pressed in the prompt names a key, Esc too: its Cancel button leaves it.
drive "use:$swap_prompt" click:ButtonCancel waitgone || fail "Cancel did not leave the swap prompt"

# ---- c. Alt+F, S: the bytes a save of the same map writes
drive press:alt+F sleep:300 press:S "use:$save_as" sleep:500 "typefocus:$(winpath "$outdir/laptop.key")" \
      press:RETURN waitgone || fail "Alt+F, S, a name and Enter"
drive "answer:ok:キーマップを保存しました" window || fail "no message that the key map was saved"
printf '%s\n' '["start"]' '["swap", "065", "595"]' "[\"save_as\", \"$reference/laptop.key\"]" '["close", "no"]' |
    "$cli" --dir "$reference" --script - > "$base/cli.out" 2>&1 || fail "the command-line tool's swap and save_as"
if [ -f "$outdir/laptop.key" ] && cmp -s "$outdir/laptop.key" "$reference/laptop.key"; then
    pass "Save key map as wrote the bytes a save of the swapped map writes ($(stat -c %s "$outdir/laptop.key") bytes)"
else
    fail "laptop.key missing or not the save's bytes"
fi
[ "$(key_state)" = "$key_before" ] && [[ "$(title_now)" == *' *' ]] &&
    pass "the key file is untouched and the title keeps its mark" || fail "the key file or the title changed: $(title_now)"

# ---- d. Esc in the dialog
before=$(ls "$outdir" | wc -l)
drive press:alt+F sleep:300 press:S "use:$save_as" sleep:500 press:ESC waitgone nobox:1000 &&
    [ "$(ls "$outdir" | wc -l)" = "$before" ] && pass "Esc in the dialog: nothing written, no message" ||
    fail "Esc in the save dialog"

drive press:ESC 'answer:yes:変更されていますが終了しますか？' waitexit:15000 > /dev/null || fail "closing the program"
end_program

echo "swap_saveas_gui: $(( $(date +%s) - t0 )) s; driver output in $out"
finish
